# Runs in CPack after the install into its staging folder: Debian keeps the programs of its
# games in /usr/games. The launcher finds the game from its own place, one folder below the
# prefix either way, so moving the programs is all it takes.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${usr}/games")
foreach(program zibbo-nuffi zibbo-check)
  if(NOT EXISTS "${usr}/bin/${program}")
    message(FATAL_ERROR "no ${program} at ${usr}/bin to move to /usr/games")
  endif()
  file(RENAME "${usr}/bin/${program}" "${usr}/games/${program}")
endforeach()
file(GLOB left "${usr}/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${usr}/bin")
endif()
