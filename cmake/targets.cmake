find_package(fmt REQUIRED)
find_package(glm REQUIRED)
link_libraries(fmt::fmt)

set(SKERROW_CONTENT_DIR ${PROJECT_SOURCE_DIR}/content)
# Baked content is the same for every preset, so they share it.
cmake_path(SET SKERROW_BAKED_DIR NORMALIZE ${PROJECT_BINARY_DIR}/../baked)

set(SKERROW_PRECOMPILED
    <algorithm> <any> <array> <cmath> <coroutine> <cstdint> <filesystem> <functional> <map> <memory> <optional> <span>
    <string> <string_view> <unordered_map> <utility> <variant> <vector>
    <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# A target whose only job is to compile headers once for the targets that reuse them.
function(skerrow_precompile name)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
    target_precompile_headers(${name} PRIVATE ${SKERROW_PRECOMPILED} ${ARGN})
endfunction()
skerrow_precompile(precompiled)

function(skerrow_sources result)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# The given layers and all those below them.
function(skerrow_layer_stack result)
    set(stack)
    foreach(layer ${ARGN})
        get_target_property(layers ${layer} SKERROW_STACK)
        list(APPEND stack ${layers})
    endforeach()
    list(REMOVE_DUPLICATES stack)
    set(${result} ${stack} PARENT_SCOPE)
endfunction()

# skerrow_layer(NAME [ON layer...] FOLDERS folder... [PACKAGES pkg-config-name...])
# A layer is an object library, so that the linker keeps the classes that only content names.
function(skerrow_layer name)
    cmake_parse_arguments(arg "" "" "ON;FOLDERS;PACKAGES" ${ARGN})
    skerrow_sources(sources ${arg_FOLDERS})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${name} OBJECT ${sources} ${PROJECT_BINARY_DIR}/empty.cpp)
    target_precompile_headers(${name} REUSE_FROM precompiled)

    skerrow_layer_stack(below ${arg_ON})
    set_target_properties(${name} PROPERTIES SKERROW_STACK "${name};${below}")

    if(arg_PACKAGES)
        # Only paths and libraries are taken: a package's compiler flags would rule out the precompiled header.
        pkg_check_modules(${name}_packages REQUIRED QUIET ${arg_PACKAGES})
        target_include_directories(${name} SYSTEM PRIVATE ${${name}_packages_INCLUDE_DIRS})
        target_link_libraries(${name} PRIVATE ${${name}_packages_LINK_LIBRARIES})
    endif()
endfunction()

# skerrow_program(NAME ON layer... [FOLDERS folder...] [SOURCES file...] [PRECOMPILED target])
function(skerrow_program name)
    cmake_parse_arguments(arg "" "PRECOMPILED" "ON;FOLDERS;SOURCES" ${ARGN})
    if(arg_FOLDERS)
        skerrow_sources(sources ${arg_FOLDERS})
    endif()
    add_executable(${name} ${sources} ${arg_SOURCES})
    if(NOT arg_PRECOMPILED)
        set(arg_PRECOMPILED precompiled)
    endif()
    target_precompile_headers(${name} REUSE_FROM ${arg_PRECOMPILED})
    skerrow_layer_stack(layers ${arg_ON})
    target_link_libraries(${name} PRIVATE ${layers})
endfunction()
