# Tables: the JSON files under content/data/ ship as they are, to ${VELMORA_ASSETS_DIR}/data/.
file(GLOB_RECURSE VELMORA_DATA_TABLES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/data
  ${CMAKE_CURRENT_SOURCE_DIR}/data/*.json)
set(VELMORA_DATA_OUTPUTS)
foreach(table ${VELMORA_DATA_TABLES})
  set(src ${CMAKE_CURRENT_SOURCE_DIR}/data/${table})
  set(out ${VELMORA_ASSETS_DIR}/data/${table})
  get_filename_component(out_dir ${out} DIRECTORY)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${src} ${out}
    DEPENDS ${src}
    COMMENT "Table data/${table}"
    VERBATIM)
  list(APPEND VELMORA_DATA_OUTPUTS ${out})
endforeach()
add_custom_target(assets_data DEPENDS ${VELMORA_DATA_OUTPUTS})
add_dependencies(assets assets_data)
