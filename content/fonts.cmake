# Fonts: copied from Debian font packages (installed by tools/ensure-deps.sh) to the file names the
# code expects, each with its licence beside it as <name>_LICENSE.txt; installed, the licence
# also goes with the program's documentation as <package>_LICENSE.txt.
include(${CMAKE_CURRENT_LIST_DIR}/cmake/VelmoraContent.cmake)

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
  string(REGEX REPLACE "\\.[^.]*$" "_LICENSE.txt" licence_name ${shipped})
  velmora_copy_file(${font} ${VELMORA_ASSETS_DIR}/${shipped} font_outputs)
  velmora_copy_file(${licence} ${VELMORA_ASSETS_DIR}/${licence_name} font_outputs)
  install(FILES ${VELMORA_ASSETS_DIR}/${licence_name} DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME ${package}_LICENSE.txt)
endforeach()
velmora_asset_group(fonts ${font_outputs})
