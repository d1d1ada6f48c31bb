# Every source folder is one static library made of all the .cpp files below it, so adding a file
# needs no edit here. Entry points (main/) and tool programs live apart and are added by hand.
function(moss_add_library name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/${folder}/main/")
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/Empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()
