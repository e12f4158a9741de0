# Every module under a folder that has a CMakeLists.txt joins the build, but once: a folder
# added before (one the others need first) is left out.
function(zq_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  get_directory_property(added SUBDIRECTORIES)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt
       AND NOT ${CMAKE_CURRENT_SOURCE_DIR}/${child} IN_LIST added)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# zq_library(NAME SOURCES ... DEPS ...): one core module as a static library.
function(zq_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  target_compile_options(${name} PRIVATE ${ZQ_COVERAGE_OPTIONS})
  # A few files of a module compile as one: names local to a file must differ within a module.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
  if(ZQ_IPO)
    target_compile_options(${name} PRIVATE -flto=auto -ffat-lto-objects)
  endif()
endfunction()
