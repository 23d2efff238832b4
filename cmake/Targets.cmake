# The standard headers are compiled once, for all targets.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/precompiled.cpp CONTENT "")
add_library(precompiled OBJECT ${PROJECT_BINARY_DIR}/precompiled.cpp)
target_precompile_headers(precompiled PRIVATE
    <algorithm> <array> <cmath> <functional> <map> <memory> <numbers> <optional> <span> <stdexcept> <string>
    <string_view> <unordered_map> <variant> <vector>)

# Gives a target every source file in and below a folder.
function(tolva_sources target folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    target_sources(${target} PRIVATE ${sources})
endfunction()

# A static library of the current folder.
function(tolva_library target)
    add_library(${target} STATIC)
    tolva_sources(${target} ${CMAKE_CURRENT_SOURCE_DIR})
    target_precompile_headers(${target} REUSE_FROM precompiled)
endfunction()

# A program of the current folder.
function(tolva_program target)
    add_executable(${target})
    tolva_sources(${target} ${CMAKE_CURRENT_SOURCE_DIR})
    if(TOLVA_TESTS)
        target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/Sanitizers.cpp)
    endif()
    target_precompile_headers(${target} REUSE_FROM precompiled)
endfunction()
