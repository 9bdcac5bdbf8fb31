# cmake -DSOURCE_DIR=<repo> -P CheckHeaders.cmake: fails when a public engine header, any file
# of the game or its scenes, or a tool's header (tests include those) includes a third-party
# library's header, or when a file outside an engine module includes that module's private
# headers. A tool's sources use the libraries it serves with.
# A private header has "internal" in its name; tests may include it, nothing else outside.
set(third_party "^(SDL|bt[A-Z]|LinearMath/|BulletCollision/|BulletDynamics/|bullet/|box2d/|nlohmann/|curl/|sqlite3|openssl/|httplib|microhttpd)")
set(problems "")

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/engine/*.h ${SOURCE_DIR}/engine/*.cpp ${SOURCE_DIR}/game/*.h ${SOURCE_DIR}/game/*.cpp
  ${SOURCE_DIR}/assets/*.h ${SOURCE_DIR}/assets/*.cpp ${SOURCE_DIR}/tools/*.h ${SOURCE_DIR}/tools/*.cpp
  ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp)
foreach(file ${files})
  string(REGEX MATCH "^engine/[^/]+/" module "${file}")
  get_filename_component(name ${file} NAME)
  set(checked FALSE)
  if(file MATCHES "^(game|assets)/")
    set(checked TRUE)
  elseif(file MATCHES "^tools/.*\\.h$")
    set(checked TRUE)
  elseif(module AND file MATCHES "\\.h$" AND NOT name MATCHES "internal")
    set(checked TRUE)
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" target "${line}")
    if(checked AND target MATCHES "${third_party}")
      list(APPEND problems "${file} includes <${target}>")
    endif()
    if(target MATCHES "^engine/[^/]+/.*internal[^/]*$")
      string(REGEX MATCH "^engine/[^/]+/" owner "${target}")
      if(NOT owner STREQUAL module)
        list(APPEND problems "${file} includes ${target}, private to ${owner}")
      endif()
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Third-party headers stay inside the engine's sources and private headers"
    " (a header with \"internal\" in its name, included only inside its module):\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "${count} files checked")
