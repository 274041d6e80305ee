# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (make
# build-windows). The POSIX thread model of the cross compiler, for the
# standard library's threads; everything is linked statically, so that a
# program needs no DLL beside it. Its programs run here under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MERROW_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MERROW_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MERROW_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MERROW_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${MERROW_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
# The static Qt for Windows that scripts/windows-qt builds, for the window:
# its packages are found under its folder, with the host tools (moc, rcc,
# uic) from the machine's own Qt of the same version.
if(MERROW_WINDOWS_QT)
  list(APPEND CMAKE_FIND_ROOT_PATH ${MERROW_WINDOWS_QT})
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
