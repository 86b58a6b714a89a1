# Installs the game as a desktop game (cmake --install) and packages it (cpack -G DEB):
# the executable in bin/, the resources in share/splashdown/, the menu entry, icons and
# AppStream data in their freedesktop places. The game finds the resources beside its executable.
include(GNUInstallDirs)

set(SPLASH_APP_ID org.splashdown.Splashdown)

install(TARGETS splashdown RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/Resources DESTINATION ${CMAKE_INSTALL_DATADIR}/splashdown)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/splashdown.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${SPLASH_APP_ID}.desktop)
configure_file(${CMAKE_SOURCE_DIR}/packaging/splashdown.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${SPLASH_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${SPLASH_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/splashdown_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${SPLASH_APP_ID}.png)
endforeach()

set(CPACK_PACKAGE_NAME splashdown)
set(CPACK_PACKAGE_VENDOR "The Splashdown developers")
set(CPACK_PACKAGE_CONTACT "The Splashdown developers <splashdown@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Physics puzzle game: get the figure with the burning fuse into the water")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries come from the executable's own links (dpkg-shlibdeps); the fonts the
# text is drawn with are files, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei")
set(CPACK_STRIP_FILES ON)
include(CPack)
