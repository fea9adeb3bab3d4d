# Installs the game as a desktop game and packs it as a .deb: the binary, its assets, the menu entry,
# the AppStream metainfo, the icons, the manual page and the Debian copyright and changelog files.
# `cmake --install build/dev --prefix DIR` lays the tree out; `cpack` (tools/package) packs it for /usr.

set(CD_APP_ID org.checkpointdrive.CheckpointDrive)
set(_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(_generated ${PROJECT_BINARY_DIR}/packaging)
set(_readable OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# The destinations are spelt out rather than taken from GNUInstallDirs: the game looks for its assets
# at <binary>/../share/checkpoint-drive (engine/io/AssetsDir.cpp), so bin/ and share/ must stay siblings.
install(TARGETS checkpoint-drive RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/checkpoint-drive/assets
        FILE_PERMISSIONS ${_readable}
        DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                              WORLD_EXECUTE)
install(FILES ${_packaging}/${CD_APP_ID}.desktop DESTINATION share/applications PERMISSIONS ${_readable})
install(FILES ${_packaging}/${CD_APP_ID}.metainfo.xml DESTINATION share/metainfo PERMISSIONS ${_readable})
file(GLOB _icon_dirs LIST_DIRECTORIES true ${_packaging}/icons/*)
foreach(dir IN LISTS _icon_dirs)
  get_filename_component(size ${dir} NAME)  # 16x16 ... 512x512, scalable
  file(GLOB _icon ${dir}/${CD_APP_ID}.*)
  install(FILES ${_icon} DESTINATION share/icons/hicolor/${size}/apps PERMISSIONS ${_readable})
endforeach()

# Debian keeps manual pages and changelogs gzipped without a timestamp (gzip -n), so the package is
# the same bytes on every build.
find_program(CD_GZIP gzip REQUIRED)
configure_file(${_packaging}/checkpoint-drive.6.in ${_generated}/checkpoint-drive.6 @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_packaging}/changelog)
foreach(pair "checkpoint-drive.6;${_generated}/checkpoint-drive.6" "changelog;${_packaging}/changelog")
  list(GET pair 0 name)
  list(GET pair 1 source)
  execute_process(COMMAND ${CD_GZIP} -9 -n -c ${source} OUTPUT_FILE ${_generated}/${name}.gz
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${_generated}/checkpoint-drive.6.gz DESTINATION share/man/man6 PERMISSIONS ${_readable})
install(FILES ${_packaging}/copyright ${_generated}/changelog.gz DESTINATION share/doc/checkpoint-drive
        PERMISSIONS ${_readable})

# The .deb. dpkg-shlibdeps derives the library packages from the binary; what the game opens at run
# time without linking it is named here: the DejaVu fonts of the interface and the GL library that
# libepoxy loads.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME checkpoint-drive)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Checkpoint Drive developers")
set(CPACK_PACKAGE_CONTACT "The Checkpoint Drive developers <developers@checkpointdrive.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "driving game: every checkpoint, then stop in the finish zone")
set(CPACK_PACKAGE_DESCRIPTION
    "Checkpoint Drive is a driving game for one player. Pick a level, drive your car
through every checkpoint of the course and bring it to a stop in the middle of
the finish zone. The faster and cleaner the run, the more stars, score and cash
you earn; cash and stars unlock new vehicles in the garage.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL_mixer is loaded at run time (engine/platform/MixerLibrary.h), so shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libsdl2-mixer-2.0-0")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianGamesDir.cmake)
include(CPack)
