# Compiler and linker settings, chosen for quick rebuilds.
option(DREVOLT_WERROR "Treat warnings as errors" OFF)
set(DREVOLT_SANITIZE "" CACHE STRING "Sanitizers to build with, such as address,undefined")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release)
endif()
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# Records name only the fields that differ from their defaults, and vectors are meant to be copied.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -Wno-range-loop-construct)
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
if(DREVOLT_WERROR)
    add_compile_options(-Werror)
endif()
if(DREVOLT_SANITIZE)
    add_compile_options(-O1 -g1 -fsanitize=${DREVOLT_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${DREVOLT_SANITIZE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Set up so that all checkouts on a machine share one cache. A precompiled header differs from build to build, and the
# cache would key every file on it; its checksum file stands in for it.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_PCH_EXTSUM=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Precompiles a list of library headers for a target.
function(precompile target)
    target_precompile_headers(${target} PRIVATE ${ARGN})
    string(MD5 checksum "${ARGN}")
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/CMakeFiles/${target}.dir/cmake_pch.hxx.gch.sum CONTENT ${checksum})
endfunction()
