# Finds the libraries of packages.txt and gathers them in two targets.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(Backends REQUIRED IMPORTED_TARGET
    sdl2 x11 glesv2 bullet openal freetype2 fontconfig tbb sqlite3 libcurl cpp-httplib libpng libjpeg libcrypto)
find_path(RECAST_INCLUDE Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_path(UTF8_INCLUDE utf8.h PATH_SUFFIXES utf8cpp REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(GIF_LIBRARY gif REQUIRED)

# What every file may use.
add_library(basics INTERFACE)
target_include_directories(basics INTERFACE src)
target_compile_definitions(basics INTERFACE GLM_FORCE_CTOR_INIT)
target_link_libraries(basics INTERFACE fmt::fmt Threads::Threads)

# What only the engine may use.
add_library(backends INTERFACE)
target_include_directories(backends SYSTEM INTERFACE ${RECAST_INCLUDE} ${UTF8_INCLUDE})
target_link_libraries(backends INTERFACE
    PkgConfig::Backends spdlog::spdlog ${RECAST_LIBRARY} ${DETOUR_LIBRARY} ${GIF_LIBRARY})
