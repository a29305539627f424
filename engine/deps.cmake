# Third-party libraries of the engine. Modules add what they need here.
# The engine never links SDL: only the host does (host/deps.cmake).
pkg_check_modules(VELMORA_GL REQUIRED IMPORTED_TARGET glesv2 egl)
pkg_check_modules(VELMORA_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(VELMORA_PUGIXML REQUIRED IMPORTED_TARGET pugixml)
target_link_libraries(velmora_engine PUBLIC PkgConfig::VELMORA_GL PkgConfig::VELMORA_FREETYPE PkgConfig::VELMORA_PUGIXML)
