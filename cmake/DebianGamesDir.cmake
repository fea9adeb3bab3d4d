# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) on the staged package tree: Debian keeps the programs of a
# package in section games in /usr/games, while `cmake --install` uses bin/ so a user prefix such as
# ~/.local puts the game on the PATH. The game finds its assets from either folder (../share/...).
set(_usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(MAKE_DIRECTORY ${_usr}/games)
file(RENAME ${_usr}/bin/checkpoint-drive ${_usr}/games/checkpoint-drive)
file(GLOB _left ${_usr}/bin/*)
if(NOT _left)
  file(REMOVE_RECURSE ${_usr}/bin)
endif()
