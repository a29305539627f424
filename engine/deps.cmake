# Third-party libraries of the engine. Modules add what they need here.

# Audio (engine/audio only): SDL_mixer over SDL2's audio subsystem.
pkg_check_modules(VELMORA_SDL_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer sdl2)
target_link_libraries(velmora_engine PUBLIC PkgConfig::VELMORA_SDL_MIXER)
