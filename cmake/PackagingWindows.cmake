# `make package-windows`: merrow-VERSION-win64.zip with CPack, for Windows
# users: both programs (static, no DLL beside them), the user guide with
# its pictures beside merrow.exe (Help > User Guide opens it there), the
# licence with Qt's notice and how to relink, the README as text with
# Windows line ends, and the VS Code extension.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME merrow)
set(CPACK_PACKAGE_VENDOR "The Merrow developers")
set(CPACK_PACKAGE_FILE_NAME merrow-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)

# Qt's notice, with the LGPL and the GPL it adds to from Debian's own
# copies, and the Debian source the cached Qt was built from (the first line
# of its key).
file(READ ${PROJECT_SOURCE_DIR}/cmake/qt-notice.txt notice)
set(QT_SOURCE "Debian's qt6-base")
if(EXISTS ${MERROW_WINDOWS_QT}/merrow-qt-key.txt)
  file(STRINGS ${MERROW_WINDOWS_QT}/merrow-qt-key.txt QT_SOURCE LIMIT_COUNT 1)
endif()
string(CONFIGURE "${notice}" notice @ONLY)
file(READ /usr/share/common-licenses/LGPL-3 lgpl)
file(READ /usr/share/common-licenses/GPL-3 gpl)
file(WRITE ${PROJECT_BINARY_DIR}/package/QT-LICENSE.in "${notice}\n\n${lgpl}\n\n${gpl}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/cmake/qt-notice.txt)

# Text files as Notepad shows them: CR LF at each line's end.
foreach(document ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
    ${PROJECT_BINARY_DIR}/package/QT-LICENSE.in)
  get_filename_component(name ${document} NAME_WE)
  set(text ${PROJECT_BINARY_DIR}/package/${name}.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${document})
  file(READ ${document} contents)
  string(REPLACE "\n" "\r\n" contents "${contents}")
  file(WRITE ${text} "${contents}")
  install(FILES ${text} DESTINATION .)
endforeach()

# The guide as it stands, with its pictures beside it, for the window.
file(GLOB guide_pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.png)
install(FILES ${PROJECT_SOURCE_DIR}/docs/user-guide.md ${guide_pictures} DESTINATION .)

# The VS Code extension beside the program, made when the package is: it
# needs npm's packages, which the build of the program does not.
install(CODE "execute_process(COMMAND \"${MERROW_BUILD_VSIX}\" \"${MERROW_VSIX_DIR}\" ${PROJECT_VERSION}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${MERROW_VSIX} DESTINATION .)

include(CPack)
