# Pictures: content/art/<path>.svg -> assets/<path>.png, content/art/<path>.jpg.svg -> assets/<path>.jpg.
include(${CMAKE_CURRENT_LIST_DIR}/cmake/VelmoraContent.cmake)

set(art_dir ${VELMORA_CONTENT_DIR}/art)
velmora_glob_relative(art_sources ${art_dir} "*.svg")
set(art_outputs)
foreach(rel ${art_sources})
  if(rel MATCHES "^(.*)\\.jpg\\.svg$")
    # JPEG has no alpha: rasterise to a work file, then flatten over white.
    set(png ${VELMORA_CONTENT_WORK_DIR}/art/${CMAKE_MATCH_1}.png)
    set(jpg ${VELMORA_ASSETS_DIR}/${CMAKE_MATCH_1}.jpg)
    set(work)
    velmora_svg_to_png(${art_dir}/${rel} ${png} work)
    get_filename_component(jpg_dir ${jpg} DIRECTORY)
    add_custom_command(OUTPUT ${jpg}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${jpg_dir}
      COMMAND velmora_flatten ${png} ${jpg} --quality 90
      DEPENDS ${png} velmora_flatten
      VERBATIM)
    list(APPEND art_outputs ${jpg})
  else()
    string(REGEX REPLACE "\\.svg$" ".png" out ${rel})
    velmora_svg_to_png(${art_dir}/${rel} ${VELMORA_ASSETS_DIR}/${out} art_outputs)
  endif()
endforeach()
velmora_asset_group(art ${art_outputs})
