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

# The help document: Markdown text in resources/help turned into the PDF the
# help window shows.
add_executable(helpdoc tools/helpdoc.cpp)
target_link_libraries(helpdoc PRIVATE Qt6::Gui)
set(HELP_SOURCE "${CMAKE_SOURCE_DIR}/resources/help/ZN2020 HELP.md")
set(HELP_PDF "${REDOZOZAV_PROGRAM_DIR}/ZN2020 HELP.pdf")
add_custom_command(OUTPUT ${HELP_PDF}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:helpdoc> ${HELP_SOURCE} ${HELP_PDF}
  DEPENDS helpdoc ${HELP_SOURCE}
  COMMENT "Building ZN2020 HELP.pdf")
add_custom_target(help_document ALL DEPENDS ${HELP_PDF})
add_dependencies(redozozav help_document)
