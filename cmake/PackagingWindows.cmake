# `make package-windows`: merrow-cli-VERSION-win64.zip with CPack, for
# Windows users: the program (static, no DLL beside it), the licence, the
# README and the user guide, as text with Windows line ends, and the VS Code
# extension.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME merrow-cli)
set(CPACK_PACKAGE_VENDOR "The Merrow developers")
set(CPACK_PACKAGE_FILE_NAME merrow-cli-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)

# Text files as Notepad shows them: CR LF at each line's end.
foreach(document LICENSE README.md docs/user-guide.md)
  get_filename_component(name ${document} NAME_WE)
  set(text ${PROJECT_BINARY_DIR}/package/${name}.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${document})
  file(READ ${PROJECT_SOURCE_DIR}/${document} contents)
  string(REPLACE "\n" "\r\n" contents "${contents}")
  file(WRITE ${text} "${contents}")
  install(FILES ${text} DESTINATION .)
endforeach()

# The VS Code extension beside the program, made when the package is: it
# needs npm's packages, which the build of the program does not.
install(CODE "execute_process(COMMAND \"${MERROW_BUILD_VSIX}\" \"${MERROW_VSIX_DIR}\" ${PROJECT_VERSION}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${MERROW_VSIX} DESTINATION .)

include(CPack)
