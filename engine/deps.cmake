# Third-party libraries of the engine. Modules add what they need here.
# The engine links SDL only for audio (engine/audio, SDL_mixer); windows and input are the host's.
if(EMSCRIPTEN)
  # The web build links the libraries web/libs.sh built from Debian's sources into
  # VELMORA_WEB_PREFIX; GL ES 2 is WebGL, part of emscripten. The header-only libraries are the
  # system's own (rapidjson, stb), reached through links so no other system header is seen.
  set(VELMORA_WEB_PREFIX "" CACHE PATH "Where web/libs.sh installed the wasm libraries")
  set(web_headers ${CMAKE_BINARY_DIR}/system-headers)
  foreach(dir rapidjson stb)
    if(NOT EXISTS ${web_headers}/${dir})
      file(MAKE_DIRECTORY ${web_headers})
      file(CREATE_LINK /usr/include/${dir} ${web_headers}/${dir} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(velmora_engine SYSTEM PUBLIC ${web_headers} ${VELMORA_WEB_PREFIX}/include
    ${VELMORA_WEB_PREFIX}/include/SDL2 ${VELMORA_WEB_PREFIX}/include/freetype2)
  target_link_libraries(velmora_engine PUBLIC ${VELMORA_WEB_PREFIX}/lib/libSDL2_mixer.a ${VELMORA_WEB_PREFIX}/lib/libSDL2.a
    ${VELMORA_WEB_PREFIX}/lib/libfreetype.a ${VELMORA_WEB_PREFIX}/lib/libpugixml.a)
  return()
endif()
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
