# suite_library(name folder [RECURSE] LINKS ...): a static library of every
# .cpp/.h in the folder. New files are picked up without touching CMake.
set(SUITE_LIBRARIES "" CACHE INTERNAL "")
function(suite_library name folder)
  cmake_parse_arguments(A "RECURSE" "" "LINKS" ${ARGN})
  if(A_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  endif()
  if(NOT srcs)
    return()
  endif()
  add_library(suite_${name} STATIC ${srcs})
  target_include_directories(suite_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(suite_${name} PUBLIC ${A_LINKS})
  if(NOT name STREQUAL "platform")
    target_precompile_headers(suite_${name} REUSE_FROM suite_platform)
  else()
    target_precompile_headers(suite_${name} PRIVATE ${CMAKE_SOURCE_DIR}/src/pch.h)
  endif()
  set(SUITE_LIBRARIES ${SUITE_LIBRARIES} suite_${name} CACHE INTERNAL "")
endfunction()

# Every library linked whole, so the windows' self-registration survives the
# linker; the archives are named as files so no target drags them in twice.
function(suite_finish_all)
endfunction()
function(suite_link_all target)
  set(files "")
  foreach(lib ${SUITE_LIBRARIES})
    list(APPEND files "$<TARGET_FILE:${lib}>")
  endforeach()
  add_dependencies(${target} ${SUITE_LIBRARIES})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE "-Wl,--whole-archive" ${files} "-Wl,--no-whole-archive"
    Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::Network Qt6::PrintSupport Qt6::WebEngineWidgets
    Qt6::Multimedia Qt6::MultimediaWidgets OpenSSL::Crypto SQLite::SQLite3)
endfunction()
