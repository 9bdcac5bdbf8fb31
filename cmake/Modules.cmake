# partygame_module(NAME DIR [DEPS ...] [PRIVATE LIBS ...]): a library of every .cpp under DIR
# (an interface library while the folder has none yet). Third-party libraries go after
# PRIVATE, so no user of the module sees their headers.
function(partygame_module name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# partygame_folders(OUT ROOT): every folder under ROOT, at any depth, that holds .cpp files
# itself, relative to ROOT and sorted. A new folder re-runs the configure step at the next build.
function(partygame_folders out root)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS RELATIVE ${root} ${root}/*.cpp)
  set(dirs "")
  foreach(src ${srcs})
    get_filename_component(dir ${src} DIRECTORY)
    if(dir STREQUAL "")
      message(FATAL_ERROR "${root}/${src}: sources belong in a subfolder")
    endif()
    list(APPEND dirs ${dir})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  list(SORT dirs)
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# partygame_folder_target(OUT PREFIX DIR): the target name of a folder, PREFIX_path_to_dir.
function(partygame_folder_target out prefix dir)
  string(REPLACE "/" "_" name "${prefix}_${dir}")
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# Every test's time limit in seconds: a hang fails in minutes and names the test. The slowest
# test takes about 75 s under the sanitizers on a loaded machine.
set(PARTYGAME_TEST_TIMEOUT 300)

# partygame_test_dir(NAME DIR [DEPS ...]): one GoogleTest program of the .cpp files in DIR.
function(partygame_test_dir name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE PARTYGAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES TIMEOUT ${PARTYGAME_TEST_TIMEOUT}
      ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;SDL_RENDER_DRIVER=software;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
endfunction()
