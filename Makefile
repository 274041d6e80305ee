# make run   : install what is missing, build, start the window (needs a display)
# make test  : install what is missing, build, run every test (also under
#              AddressSanitizer and UndefinedBehaviorSanitizer), each fuzz
#              target for a few seconds, and the Windows build's tests under
#              wine
# make fuzz  : build the fuzz targets with clang, run each for FUZZ_SECONDS
#              (default 600), all at the same time
# make stress: huge and binary sources through merrow-cli: time, peak memory
# make demo  : build, then merrow-cli build on a copy of examples/demo, and the
#              serial example built and run in the simulator
# make bench : build, then time the pre- and post-processor on large generated sources,
#              and merrow-cli simulate against s51 run directly
# make build-release: the program and its window as a packager builds them:
#              optimised, with the Makefile generator in parallel, as a plain
#              "cmake -S . -B b && cmake --build b -j" does; CI builds it
# make build-clang: the whole tree with clang; CI builds it too
# make format-check: every C++ file laid out as .clang-format says; CI checks it
# make build-windows: the core, merrow.exe, merrow-cli.exe and their tests
#              for 64-bit Windows with MinGW-w64 and a static Qt built from
#              Debian's source (cached); make test runs those tests under wine
# make package-windows: merrow-VERSION-win64.zip in $(WINDOWS_BUILD)
# make vsix  : the VS Code extension, $(BUILD)/editors/vscode/merrow-VERSION.vsix

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
RELEASE_BUILD ?= build-release
CLANG_BUILD ?= build-clang
WINDOWS_BUILD ?= build-windows
FUZZ_SECONDS ?= 600
JOBS       ?= $(shell nproc)
# ctest, failing on a skipped test as well when MERROW_NO_SKIPS=1 (CI).
CTEST      = scripts/ctest-run
CMAKE_ARGS ?=
# Our builds treat warnings as errors; a plain cmake build (a packager's, with
# another compiler or other flags) does not.
WERROR     = -DMERROW_WERROR=ON

.PHONY: all deps build build-asan build-fuzz build-release build-clang build-windows \
	format-check vsix \
	run test test-plain test-asan test-fuzz test-windows package-windows fuzz stress bench demo clean

all: build

deps:
	@scripts/install-deps

# A build folder is configured again when this file changes, so that one made
# before a change of the flags here takes them too.
$(BUILD)/build.ninja: Makefile
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR) $(CMAKE_ARGS)

$(ASAN_BUILD)/build.ninja: Makefile
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMERROW_SANITIZE=ON $(WERROR) $(CMAKE_ARGS)

# The fuzz build is clang's: only the core, the command line tool and the
# fuzz targets; no window and no unit tests.
$(FUZZ_BUILD)/build.ninja: Makefile
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DMERROW_FUZZ=ON -DMERROW_BUILD_UI=OFF -DBUILD_TESTING=OFF $(WERROR) $(CMAKE_ARGS)

# Optimised (-O3 warns of things -O2 does not), and not Ninja: a dependency
# between targets that a parallel Makefile build needs and Ninja does not
# shows here. The program and its window only; the tests are built and run
# in the other builds.
$(RELEASE_BUILD)/Makefile: Makefile
	cmake -S . -B $(RELEASE_BUILD) -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	  $(WERROR) $(CMAKE_ARGS)

# Everything, the window and the tests included.
$(CLANG_BUILD)/build.ninja: Makefile
	CC=clang CXX=clang++ cmake -S . -B $(CLANG_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  $(WERROR) $(CMAKE_ARGS)

# Windows: cross-compiled here, the tests run under wine.
# The window's static Qt comes from the cache, which scripts/windows-qt
# fills from Debian's source when it lacks it (once: about 20 minutes on two
# cores); WINDOWS_QT=FOLDER names another. The build folder is configured
# again when this file or the tool chain file changes, or when the Qt it was
# made with is not the one now.
WINDOWS_QT ?=

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

build-fuzz: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz-targets

build-release: deps $(RELEASE_BUILD)/Makefile
	cmake --build $(RELEASE_BUILD) -j $(JOBS)

build-clang: deps $(CLANG_BUILD)/build.ninja
	cmake --build $(CLANG_BUILD) -j $(JOBS)

build-windows: deps
	@qt="$(WINDOWS_QT)"; [ -n "$$qt" ] || qt=$$(JOBS=$(JOBS) scripts/windows-qt) || exit 1; \
	  if [ ! -f $(WINDOWS_BUILD)/build.ninja ] || [ Makefile -nt $(WINDOWS_BUILD)/build.ninja ] || \
	     [ cmake/mingw-w64-x86_64.cmake -nt $(WINDOWS_BUILD)/build.ninja ] || \
	     ! grep -qxF "MERROW_WINDOWS_QT:PATH=$$qt" $(WINDOWS_BUILD)/CMakeCache.txt; then \
	    cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	      -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DMERROW_WINDOWS_QT:PATH="$$qt" \
	      $(WERROR) $(CMAKE_ARGS) && touch $(WINDOWS_BUILD)/build.ninja; \
	  fi
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set)," >&2; \
	  echo "so the window cannot open. 'make demo' runs the work flow without a window." >&2; \
	  exit 1; \
	fi
	$(BUILD)/src/ui/merrow

test: test-plain test-asan test-fuzz test-windows

test-plain: build
	$(CTEST) --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)

test-asan: build-asan
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  $(CTEST) --test-dir $(ASAN_BUILD) --output-on-failure --no-tests=error -j $(JOBS)

# The simulator's tests run the s51.exe that scripts/windows-s51 builds from
# Debian's sdcc source (once: it is cached), as a Windows user's is built.
test-windows: build-windows
	s51=$$(WINDOWS_S51_LOG=$(WINDOWS_BUILD)/s51-build.log JOBS=$(JOBS) scripts/windows-s51) && \
	  MERROW_WINDOWS_S51=$$s51 $(CTEST) --test-dir $(WINDOWS_BUILD) --output-on-failure --no-tests=error -j $(JOBS)

package-windows: build-windows
	cmake --build $(WINDOWS_BUILD) --target package

# Each fuzz target for a few seconds on its seed corpus.
test-fuzz: build-fuzz
	$(CTEST) --test-dir $(FUZZ_BUILD) --output-on-failure --no-tests=error -j $(JOBS)

fuzz: build-fuzz
	scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The VS Code extension: npm's packages from editors/vscode/package-lock.json
# (npm ci), bundled and packed by editors/vscode/scripts/build-vsix.
vsix: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target vsix

# Nothing is changed: a file laid out otherwise is named, and the target fails.
format-check: deps
	find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 | \
	  xargs -0 clang-format --dry-run --Werror

# Huge and binary sources; not part of make test (minutes and gigabytes).
stress: build
	bench/stress $(BUILD)

demo: build
	scripts/demo $(BUILD)

# Times merrow-cli preprocess on generated 1, 10 and 100 MB sources.
# A missed target fails it, once both have run.
bench: build
	status=0; bench/preprocess-bench $(BUILD) || status=$$?; \
	  bench/postprocess-bench $(BUILD) || status=$$?; \
	  bench/simulate-bench $(BUILD) || status=$$?; \
	  bench/debug-bench $(BUILD) && exit $$status

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(RELEASE_BUILD) $(CLANG_BUILD) $(WINDOWS_BUILD)

# The desktop package.
# make package : build, then the Debian package $(BUILD)/merrow_VERSION_ARCH.deb;
#                install it with `sudo apt-get install ./$(BUILD)/merrow_*.deb`
.PHONY: package

package: build
	cmake --build $(BUILD) --target package
