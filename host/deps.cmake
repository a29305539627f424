# Libraries of the desktop host only.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VELMORA_SDL2 REQUIRED IMPORTED_TARGET sdl2)
target_link_libraries(velmora PRIVATE PkgConfig::VELMORA_SDL2)
