# Outside libraries. Each comes from a package in scripts/packages.txt.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Makes the target PkgConfig::<name> from pkg-config modules.
macro(trefoil_package name)
  pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET ${ARGN})
endmacro()

trefoil_package(crypto libcrypto)
trefoil_package(curl libcurl)
trefoil_package(ffmpeg libavformat libavcodec libavutil libswscale libswresample)
trefoil_package(fmt fmt)
trefoil_package(freetype freetype2)
trefoil_package(gles glesv2)
trefoil_package(httplib cpp-httplib)
trefoil_package(imgui imgui stb)
trefoil_package(lua lua5.4-c++)
trefoil_package(openal openal)
trefoil_package(png libpng)
trefoil_package(pugixml pugixml)
trefoil_package(rsvg librsvg-2.0)
trefoil_package(sdl sdl2)
trefoil_package(sdl_image SDL2_image)
trefoil_package(sndfile sndfile)
trefoil_package(sqlite sqlite3)
trefoil_package(yaml yaml-cpp)
trefoil_package(zip libzip)
trefoil_package(zlib zlib)

find_package(box2d REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
