# The program's icon: content/icon/velmora.svg rasterised at the usual sizes of the hicolor
# theme into build/icons/hicolor/<N>x<N>/apps/<app id>.png (never into the assets); installed
# with the SVG itself as the scalable size (packaging/CMakeLists.txt).
include(${CMAKE_CURRENT_LIST_DIR}/cmake/VelmoraContent.cmake)

set(VELMORA_ICON_SOURCE ${VELMORA_CONTENT_DIR}/icon/velmora.svg)
set(VELMORA_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(icon_outputs)
foreach(size ${VELMORA_ICON_SIZES})
  set(png ${VELMORA_ICONS_DIR}/${size}x${size}/apps/${VELMORA_APP_ID}.png)
  get_filename_component(png_dir ${png} DIRECTORY)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
    COMMAND ${VELMORA_RSVG_CONVERT} --format png --width ${size} --height ${size} --output ${png} ${VELMORA_ICON_SOURCE}
    DEPENDS ${VELMORA_ICON_SOURCE}
    COMMENT "Rasterising the icon at ${size}x${size}"
    VERBATIM)
  list(APPEND icon_outputs ${png})
endforeach()
add_custom_target(icons ALL DEPENDS ${icon_outputs})
