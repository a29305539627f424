# Fonts: copied from Debian font packages (installed by tools/ensure-deps.sh) to the file names the
# code expects, each with its licence beside it as <name>_LICENSE.txt, so the build tree's assets
# (and whatever bundles them) hold everything the game reads. Installed, the game instead finds
# the font package's own file under the shipped name (a symbolic link, relative under /usr) and
# the Debian package depends on the font package (packaging/CMakeLists.txt): no second copy of
# a font the system has. -DVELMORA_SYSTEM_FONTS=OFF installs the copies instead, for systems
# without those packages. The font's licence is in the package's copyright file either way.
include(${CMAKE_CURRENT_LIST_DIR}/cmake/VelmoraContent.cmake)
option(VELMORA_SYSTEM_FONTS "The installed game links the font packages' files instead of carrying copies" ON)

# Shipped name | Debian package | font file | licence file
set(VELMORA_FONTS
  "fonts/handsean.TTF|fonts-comic-neue|/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf|/usr/share/doc/fonts-comic-neue/copyright"
)

set(font_outputs)
foreach(entry ${VELMORA_FONTS})
  string(REPLACE "|" ";" fields ${entry})
  list(GET fields 0 shipped)
  list(GET fields 1 package)
  list(GET fields 2 font)
  list(GET fields 3 licence)
  foreach(file ${font} ${licence})
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "${file} is missing: install the Debian package ${package} (tools/ensure-deps.sh)")
    endif()
  endforeach()
  # The package's copyright file gets the stanza of the font package's first "Files:" (its fonts;
  # later ones cover its packaging), under the shipped name.
  file(READ ${licence} text)
  string(REGEX MATCH "\nFiles:[^\n]*\n(Copyright:.*)" stanza "${text}")
  string(REGEX REPLACE "\n\n.*" "" stanza "${CMAKE_MATCH_1}")
  get_filename_component(font_name ${font} NAME)
  set_property(GLOBAL APPEND_STRING PROPERTY VELMORA_COPYRIGHT_STANZAS "\nFiles: */${shipped}\n${stanza}
Comment: ${font_name} of Debian's ${package}\n under the name the game's layouts use; the installed \
game links that\n package's file.\n")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${licence})
  string(REGEX REPLACE "\\.[^.]*$" "_LICENSE.txt" licence_name ${shipped})
  if(NOT VELMORA_PREBUILT_ASSETS)  # else another tree's build copied them
    velmora_copy_file(${font} ${VELMORA_ASSETS_DIR}/${shipped} font_outputs)
    velmora_copy_file(${licence} ${VELMORA_ASSETS_DIR}/${licence_name} font_outputs)
  endif()
  # The installed assets leave these out (packaging/CMakeLists.txt); the rules below put them.
  set_property(GLOBAL APPEND PROPERTY VELMORA_ASSETS_NOT_INSTALLED ${shipped} ${licence_name})
  get_filename_component(shipped_dir ${shipped} DIRECTORY)
  set(destination ${CMAKE_INSTALL_DATADIR}/velmora/${shipped_dir})
  if(VELMORA_SYSTEM_FONTS)
    set_property(GLOBAL APPEND PROPERTY VELMORA_FONT_PACKAGES ${package})
    get_filename_component(shipped_name ${shipped} NAME)
    install(CODE "
      set(dir \"\${CMAKE_INSTALL_PREFIX}/${destination}\")
      set(target \"${font}\")
      if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
        file(RELATIVE_PATH target \"\${dir}\" \"${font}\")
      endif()
      file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${dir}\")
      message(STATUS \"Linking: \$ENV{DESTDIR}\${dir}/${shipped_name} -> \${target}\")
      file(CREATE_LINK \"\${target}\" \"\$ENV{DESTDIR}\${dir}/${shipped_name}\" SYMBOLIC)
      list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${dir}/${shipped_name}\")")
  else()
    install(FILES ${VELMORA_ASSETS_DIR}/${shipped} DESTINATION ${destination})
  endif()
endforeach()
if(NOT VELMORA_PREBUILT_ASSETS)
  velmora_asset_group(fonts ${font_outputs})
endif()
