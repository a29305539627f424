# Third-party libraries of the engine. Modules add what they need here.
# The engine links SDL only for audio (engine/audio, SDL_mixer); windows and input are the host's.
pkg_check_modules(VELMORA_GL REQUIRED IMPORTED_TARGET glesv2 egl)
pkg_check_modules(VELMORA_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(VELMORA_PUGIXML REQUIRED IMPORTED_TARGET pugixml)
target_link_libraries(velmora_engine PUBLIC PkgConfig::VELMORA_GL PkgConfig::VELMORA_FREETYPE PkgConfig::VELMORA_PUGIXML)

# Audio (engine/audio only): SDL_mixer over SDL2's audio subsystem.
pkg_check_modules(VELMORA_SDL_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer sdl2)
target_link_libraries(velmora_engine PUBLIC PkgConfig::VELMORA_SDL_MIXER)

# The picture decoder's worker thread (engine/render/PictureDecoder).
find_package(Threads REQUIRED)
target_link_libraries(velmora_engine PUBLIC Threads::Threads)
