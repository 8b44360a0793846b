# Installing the program as a desktop program (binary, desktop entry, icon, manual page) and the
# Debian package made from it with CPack: cpack -G DEB in a Release build folder.
include(GNUInstallDirs)

install(TARGETS tavrine-bridge RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The copyright file and the changelog every Debian package carries.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavrine-bridge)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
set(TAVRINE_CHANGELOG ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${TAVRINE_CHANGELOG}
  COMMAND gzip -9nc ${PROJECT_BINARY_DIR}/changelog > ${TAVRINE_CHANGELOG}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog.in
  COMMENT "Compressing the changelog")
add_custom_target(changelog ALL DEPENDS ${TAVRINE_CHANGELOG})
install(FILES ${TAVRINE_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavrine-bridge)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tavrine-bridge.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tavrine-bridge.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The manual page is printed by the program itself, from the declarations --help uses.
set(TAVRINE_MANUAL ${PROJECT_BINARY_DIR}/tavrine-bridge.1.gz)
add_custom_command(
  OUTPUT ${TAVRINE_MANUAL}
  COMMAND $<TARGET_FILE:tavrine-bridge> manual-page > ${PROJECT_BINARY_DIR}/tavrine-bridge.1
  COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/tavrine-bridge.1
  DEPENDS tavrine-bridge
  COMMENT "Writing the manual page")
add_custom_target(manual_page ALL DEPENDS ${TAVRINE_MANUAL})
install(FILES ${TAVRINE_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME tavrine-bridge)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Dorvani Post")
set(CPACK_PACKAGE_CONTACT "Tavrine Bridge support <bridge.support@dorvanipost.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tavrine Bridge Tool: wage-payment orders to bank upload files")
set(CPACK_PACKAGE_DESCRIPTION "A desktop tool for a head post office: runs the daily payment cycle of\n\
the rural employment scheme, writes the TTUM bank upload files and prints\n\
the office's reports.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# locales-all: the menu entry starts the program with LC_TIME=en_GB.UTF-8, the day-month-year date
# format the main window requires, and that locale must exist whatever the machine generated.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.36), libstdc++6 (>= 12), libgcc-s1, libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), qt6-qpa-plugins, libsqlite3-0, libodbc2, odbcinst, tdsodbc, libfreexl1, libxml2, libssl3, fonts-liberation, locales-all")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-bsd")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${PROJECT_SOURCE_DIR}/packaging/postinst;${PROJECT_SOURCE_DIR}/packaging/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_GENERATOR DEB)
include(CPack)
