# `make package`: a Debian package built with CPack. Its dependencies are
# computed from the libraries the programs link (dpkg-shlibdeps); the outside
# tool chain is only recommended, since the window and merrow-cli start
# without it.

set(MERROW_PACKAGE_CONTACT "The Merrow developers <maintainers@merrow.invalid>"
  CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME merrow)
set(CPACK_PACKAGE_VENDOR "The Merrow developers")
set(CPACK_PACKAGE_CONTACT "${MERROW_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "write 8051 programs in Pascal, with strings and inline assembler")
set(CPACK_PACKAGE_DESCRIPTION
  "Merrow stands in front of an 8051 tool chain (a Pascal compiler, an
ASM51-compatible assembler and a link batch file of your own) and adds
three features to the compiler's language by rewriting text before and after
compilation: a string section at fixed addresses in code memory, procedures
written in assembler inside the Pascal source or supplied from outside, and
character literals. The window (merrow) offers the steps in work-flow order;
merrow-cli runs them from scripts and Makefiles.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # merrow_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The assembler, wine for a Windows compiler or assembler, xdg-open for the
# listings and the project; and a sans-serif narrow enough for the window's
# fixed layout (fontconfig's default one is wider).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "mcu8051ide, wine, xdg-utils, fonts-liberation2")

include(CPack)
