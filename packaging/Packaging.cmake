# Installing for the Linux desktop, and the .deb package. `cmake --install build --prefix P` gives
#   P/bin/zibbo-nuffi                  the launcher: fills the player's game folder, plays there
#   P/bin/zibbo-check                  the game folder checker
#   P/lib/zibbo-nuffi/                 the game itself and the folder filler the launcher calls
#   P/share/zibbo-nuffi/game/          the default game folder
#   P/share/applications, metainfo, icons/hicolor, man, doc/zibbo-nuffi (guide, licence, changelog)
# The .deb puts both programs in /usr/games instead of /usr/bin, where Debian keeps its games.
set(ZIBBO_LIBEXEC lib/zibbo-nuffi)
set(ZIBBO_DATA share/zibbo-nuffi)
set(ZIBBO_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

# What the packaging checks look for, from the build's own values: the app id and the icon sizes.
string(REPLACE ";" " " zibbo_icon_sizes "${ZIBBO_ICON_SIZES}")
file(CONFIGURE OUTPUT ${ZIBBO_PACKAGING_OUT}/app-id CONTENT "${ZIBBO_APP_ID}\n")
file(CONFIGURE OUTPUT ${ZIBBO_PACKAGING_OUT}/icon-sizes CONTENT "${zibbo_icon_sizes}\n")

install(TARGETS zibbo-nuffi RUNTIME DESTINATION ${ZIBBO_LIBEXEC})
install(PROGRAMS ${CMAKE_SOURCE_DIR}/scripts/fill-game-folder DESTINATION ${ZIBBO_LIBEXEC})
configure_file(${CMAKE_CURRENT_LIST_DIR}/zibbo-nuffi.in ${ZIBBO_PACKAGING_OUT}/zibbo-nuffi @ONLY)
install(PROGRAMS ${ZIBBO_PACKAGING_OUT}/zibbo-nuffi DESTINATION bin)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ZIBBO_APP_ID}.desktop DESTINATION share/applications)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${ZIBBO_APP_ID}.metainfo.xml
               ${ZIBBO_PACKAGING_OUT}/${ZIBBO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${ZIBBO_PACKAGING_OUT}/${ZIBBO_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${ZIBBO_GAME_DIR}/ DESTINATION ${ZIBBO_DATA}/game)
install(DIRECTORY ${ZIBBO_ICON_DIR}/ DESTINATION share/icons)
install(TARGETS zibbo-check RUNTIME DESTINATION bin)
install(FILES ${CMAKE_SOURCE_DIR}/docs/making-a-house.md ${CMAKE_CURRENT_LIST_DIR}/copyright
        DESTINATION share/doc/zibbo-nuffi)

# The changelog and the manual pages are installed compressed, as Debian wants them; -n keeps
# the file's name and time out of the archive, so the bytes are the same on every build.
set(ZIBBO_PACKAGING_SRC ${CMAKE_CURRENT_LIST_DIR})
function(zibbo_gzip source output)
  add_custom_command(OUTPUT ${output}
                     COMMAND gzip -9 -n -c ${ZIBBO_PACKAGING_SRC}/${source} > ${output}
                     DEPENDS ${ZIBBO_PACKAGING_SRC}/${source}
                     VERBATIM)
endfunction()
zibbo_gzip(changelog ${ZIBBO_PACKAGING_OUT}/changelog.gz)
zibbo_gzip(zibbo-nuffi.6 ${ZIBBO_PACKAGING_OUT}/zibbo-nuffi.6.gz)
zibbo_gzip(zibbo-check.1 ${ZIBBO_PACKAGING_OUT}/zibbo-check.1.gz)
add_custom_target(zibbo-packaging-docs ALL
                  DEPENDS ${ZIBBO_PACKAGING_OUT}/changelog.gz ${ZIBBO_PACKAGING_OUT}/zibbo-nuffi.6.gz
                          ${ZIBBO_PACKAGING_OUT}/zibbo-check.1.gz)
install(FILES ${ZIBBO_PACKAGING_OUT}/changelog.gz DESTINATION share/doc/zibbo-nuffi)
install(FILES ${ZIBBO_PACKAGING_OUT}/zibbo-nuffi.6.gz DESTINATION share/man/man6)
install(FILES ${ZIBBO_PACKAGING_OUT}/zibbo-check.1.gz DESTINATION share/man/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zibbo-nuffi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The ZIBBO NUFFI developers")
set(CPACK_PACKAGE_CONTACT "The ZIBBO NUFFI developers <zibbo-nuffi@users.noreply.localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "virtual pet that lives in a house of ten places")
set(CPACK_PACKAGE_DESCRIPTION "A small pet lives in a house of ten places. It thinks, walks over the stairs
and looks after itself; you pick it up, drop it where it should be, praise or
scold it, and keep it well long enough to open the next house. Houses are a
picture, a map file and a tune each; zibbo-check checks a house you made.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/COPYING)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianGamesDir.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Libraries come from dpkg-shlibdeps; Qt's window-system plugins (X11 and Wayland) and the
# Cyrillic font are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-wayland, fonts-dejavu-core")
include(CPack)
