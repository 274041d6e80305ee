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
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

# The licence as Debian wants it beside the package's documentation: the
# machine-readable copyright file, made from LICENSE so that the two never
# differ. The licence is named by its SPDX identifier, as in the AppStream
# description.
set(MERROW_LICENSE MIT)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
if(NOT license_text MATCHES "Copyright \\(c\\) ([^\n]*)\n\n(.*)$")
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) YEAR HOLDER\" followed by its terms")
endif()
set(copyright_holders "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" license_terms)
# A copyright file's licence text: each line indented by one space, an empty
# line written as " .".
string(REPLACE "\n\n" "\n.\n" license_terms "${license_terms}")
string(REPLACE "\n" "\n " license_terms "${license_terms}")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/copyright @ONLY CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}
Upstream-Contact: ${MERROW_PACKAGE_CONTACT}

Files: *
Copyright: ${copyright_holders}
License: ${MERROW_LICENSE}

License: ${MERROW_LICENSE}
 ${license_terms}
")
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The release history in Debian's changelog form (data/changelog), which a
# package that is its own upstream carries as changelog.gz; its newest entry
# is this version (the install test checks it).
find_program(GZIP gzip REQUIRED)
set(changelog ${PROJECT_BINARY_DIR}/changelog)
add_custom_command(OUTPUT ${changelog}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/changelog ${changelog}
  COMMAND ${GZIP} -9nf ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/data/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(merrow_changelog ALL DEPENDS ${changelog}.gz)
install(FILES ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # merrow_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The assembler, wine for a Windows compiler or assembler, xdg-open for the
# listings and the project; and a sans-serif narrow enough for the window's
# fixed layout (fontconfig's default one is wider).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "mcu8051ide, wine, xdg-utils, fonts-liberation2")

include(CPack)
