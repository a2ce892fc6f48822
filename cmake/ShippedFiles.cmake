# Shipped databases are built from SQL text in resources/sql; each <name>.sql
# becomes the file named on its first line ("-- file: NAME") in the program folder.
file(GLOB SHIPPED_SQL CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/sql/*.sql)
set(SHIPPED_OUTPUTS)
foreach(sql IN LISTS SHIPPED_SQL)
  file(STRINGS ${sql} first_line LIMIT_COUNT 1)
  string(REGEX REPLACE "^-- file: *" "" target_name "${first_line}")
  set(out ${REDOZOZAV_PROGRAM_DIR}/${target_name})
  add_custom_command(OUTPUT ${out}
    COMMAND sqlbuild ${sql} ${out}
    DEPENDS sqlbuild ${sql}
    COMMENT "Building ${target_name}")
  list(APPEND SHIPPED_OUTPUTS ${out})
endforeach()

# Report templates and other plain files are copied as they are.
file(GLOB_RECURSE SHIPPED_PLAIN CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/reports/*.rpt)
foreach(f IN LISTS SHIPPED_PLAIN)
  get_filename_component(name ${f} NAME)
  set(out ${REDOZOZAV_PROGRAM_DIR}/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${out}
    DEPENDS ${f})
  list(APPEND SHIPPED_OUTPUTS ${out})
endforeach()

add_custom_target(shipped_files ALL DEPENDS ${SHIPPED_OUTPUTS})
add_dependencies(redozozav shipped_files)
