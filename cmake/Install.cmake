# Installing the game and packaging it as a .deb.
#   cmake --install build/release --prefix P     → P/bin/blotball, P/share/blotball (assets),
#                                                  launcher entry, icons, AppStream metainfo
#   (cd build/release && cpack -G DEB)           → blotball_<version>_<arch>.deb
# Both take what was built: build first.
# The installed program finds its assets from its own folder, so a moved prefix still runs.
include(GNUInstallDirs)

# Packaging takes what was built: it must not rebuild the whole tree (tests included) first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(BLOTBALL_APP_ID org.blotball.Blotball)

# The assets folder as seen from the program's folder (both relative to the prefix).
file(RELATIVE_PATH BLOTBALL_INSTALL_ASSETS_REL
  "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${CMAKE_INSTALL_DATADIR}/blotball")
target_compile_definitions(engine_app PRIVATE BLOTBALL_INSTALL_ASSETS_REL="${BLOTBALL_INSTALL_ASSETS_REL}")

install(TARGETS blotball RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/blotball
  PATTERN desktop EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${BLOTBALL_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${BLOTBALL_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 64 128 256 512)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/icons/blotball_${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${BLOTBALL_APP_ID}.png)
endforeach()

# The pictures the metainfo shows, taken by the game itself (published beside the package).
add_custom_target(metainfo_screenshots
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/screenshots
  COMMAND ${CMAKE_COMMAND} -E env BLOTBALL_DATA_DIR=${CMAKE_BINARY_DIR}/screenshots/data
    $<TARGET_FILE:blotball> --headless --frames 1200 --screenshot ${CMAKE_BINARY_DIR}/screenshots/menu.png
  COMMAND ${CMAKE_COMMAND} -E env BLOTBALL_DATA_DIR=${CMAKE_BINARY_DIR}/screenshots/data
    $<TARGET_FILE:blotball> --headless --style wood --level 1 --autoplay --frames 300
    --screenshot ${CMAKE_BINARY_DIR}/screenshots/wood.png
  DEPENDS blotball
  COMMENT "Taking the metainfo screenshots into ${CMAKE_BINARY_DIR}/screenshots")

set(CPACK_PACKAGE_NAME blotball)
set(CPACK_PACKAGE_VENDOR "blotball")
set(CPACK_PACKAGE_CONTACT "blotball developers <dev@blotball.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Pinball painting game")
set(CPACK_PACKAGE_DESCRIPTION
  "Launch a ball across a pinball table, keep it in play with the flippers and\nburst every colour cell of the table's picture into paint.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY blotball)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://blotball.org")
set(CPACK_GENERATOR DEB)
include(CPack)

if(BLOTBALL_TESTS)
  set(_scratch ${CMAKE_BINARY_DIR}/packaging-tests)
  add_test(NAME install.relocated_prefix
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/packaging/install_test.sh ${CMAKE_BINARY_DIR} ${_scratch}/install)
  add_test(NAME install.deb_package
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/packaging/deb_test.sh ${CMAKE_BINARY_DIR} ${_scratch}/deb)
  set_tests_properties(install.relocated_prefix install.deb_package PROPERTIES
    LABELS packaging ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
endif()
