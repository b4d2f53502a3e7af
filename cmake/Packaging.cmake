# Installation rules and the Debian packages made from them by CPack:
#   cmake --build <dir> --target package      corvane, corvanet-server and corvane-tools (.deb)
# The version is the project's own (project() in the top CMakeLists.txt). The packages install under /usr
# (and /etc); a plain `cmake --install` uses the same layout below CMAKE_INSTALL_PREFIX, with the server's
# configuration in ../etc beside it.

if(NOT CORVANE_BUILD_QT OR NOT TARGET corvane98)
    return()
endif()

set(CORVANE_PACKAGE_SOURCE_DIR ${PROJECT_SOURCE_DIR}/dist)
set(CORVANE_PACKAGE_BINARY_DIR ${CMAKE_BINARY_DIR}/package-files)
file(MAKE_DIRECTORY ${CORVANE_PACKAGE_BINARY_DIR})

# The client: the program under games/, its data where the client looks when it is not beside it.
install(TARGETS corvane98 RUNTIME DESTINATION games COMPONENT corvane)
# The game directory also holds programs, libraries and the build's own files: only data goes in, picked
# by name when installing, since assetgen and the data folder write into it from many places.
install(CODE "
    file(GLOB data LIST_DIRECTORIES false
         ${CORVANE_GAME_DIR}/*.pic ${CORVANE_GAME_DIR}/*.Set ${CORVANE_GAME_DIR}/*.Map ${CORVANE_GAME_DIR}/*.Sav
         ${CORVANE_GAME_DIR}/*.mds ${CORVANE_GAME_DIR}/*.Wav ${CORVANE_GAME_DIR}/*.WAV ${CORVANE_GAME_DIR}/*.txt
         ${CORVANE_GAME_DIR}/*.Txt ${CORVANE_GAME_DIR}/*.html ${CORVANE_GAME_DIR}/*.css ${CORVANE_GAME_DIR}/*.gif)
    file(INSTALL \${data} DESTINATION \${CMAKE_INSTALL_PREFIX}/share/games/corvane PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    " COMPONENT corvane)
# The desktop: the menu entry, the icon in every size, the file types it opens and the software centre's
# description.
install(FILES ${CORVANE_PACKAGE_SOURCE_DIR}/de.tessarine.corvane.desktop DESTINATION share/applications
        COMPONENT corvane)
install(DIRECTORY ${CORVANE_ICON_DIR}/hicolor DESTINATION share/icons COMPONENT corvane)
install(FILES ${CORVANE_PACKAGE_SOURCE_DIR}/corvane-mime.xml DESTINATION share/mime/packages RENAME corvane.xml
        COMPONENT corvane)
string(TIMESTAMP CORVANE_RELEASE_DATE "%Y-%m-%d" UTC)
configure_file(${CORVANE_PACKAGE_SOURCE_DIR}/de.tessarine.corvane.metainfo.xml
               ${CORVANE_PACKAGE_BINARY_DIR}/de.tessarine.corvane.metainfo.xml @ONLY)
install(FILES ${CORVANE_PACKAGE_BINARY_DIR}/de.tessarine.corvane.metainfo.xml DESTINATION share/metainfo
        COMPONENT corvane)

# The server: its program, the battlefields and name files it makes games from, the unit and configuration.
install(TARGETS corvanet-server RUNTIME DESTINATION sbin COMPONENT server)
install(CODE "
    file(GLOB data LIST_DIRECTORIES false ${CORVANE_GAME_DIR}/*.Map ${CORVANE_GAME_DIR}/*Names.txt
         ${CORVANE_GAME_DIR}/UnitDescriptions.txt)
    file(INSTALL \${data} DESTINATION \${CMAKE_INSTALL_PREFIX}/share/corvanet-server PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    " COMPONENT server)
install(FILES ${CORVANE_PACKAGE_SOURCE_DIR}/corvanet-server.service DESTINATION lib/systemd/system COMPONENT server)
# /etc beside /usr: the packages' prefix is /usr, so the configuration goes one level up from it.
install(FILES ${CORVANE_PACKAGE_SOURCE_DIR}/corvanet-server.conf DESTINATION ../etc/corvanet COMPONENT server)

# The toolkit, with the reason it carries its own libpng where lintian looks for it.
install(TARGETS cvtool RUNTIME DESTINATION bin COMPONENT tools)
install(FILES ${CORVANE_PACKAGE_SOURCE_DIR}/lintian/corvane-tools DESTINATION share/lintian/overrides COMPONENT tools)

# Every package carries the copyright and the changelog, compressed as Debian wants it.
set(CORVANE_DEB_MAINTAINER "Corvane developers <corvane@tessarine.de>")
set(CORVANE_DEB_VERSION ${PROJECT_VERSION})
string(TIMESTAMP CORVANE_DEB_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC) # SOURCE_DATE_EPOCH pins it
configure_file(${CORVANE_PACKAGE_SOURCE_DIR}/changelog.in ${CORVANE_PACKAGE_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${CORVANE_PACKAGE_BINARY_DIR}/changelog.gz
    COMMAND gzip -9 -n -c ${CORVANE_PACKAGE_BINARY_DIR}/changelog > ${CORVANE_PACKAGE_BINARY_DIR}/changelog.gz
    DEPENDS ${CORVANE_PACKAGE_BINARY_DIR}/changelog
    VERBATIM)
add_custom_target(package_files ALL DEPENDS ${CORVANE_PACKAGE_BINARY_DIR}/changelog.gz)
foreach(component corvane server tools)
    set(package ${component})
    if(component STREQUAL "server")
        set(package corvanet-server)
    elseif(component STREQUAL "tools")
        set(package corvane-tools)
    endif()
    install(FILES ${CORVANE_PACKAGE_SOURCE_DIR}/copyright ${CORVANE_PACKAGE_BINARY_DIR}/changelog.gz
            DESTINATION share/doc/${package} COMPONENT ${component})
endforeach()

# The Debian packages, one per component.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tessarine")
set(CPACK_PACKAGE_CONTACT ${CORVANE_DEB_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL corvane server tools)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

set(CPACK_DEBIAN_CORVANE_PACKAGE_NAME corvane)
set(CPACK_DEBIAN_CORVANE_PACKAGE_RECOMMENDS "fluid-soundfont-gm, qt6-translations-l10n")
set(CPACK_COMPONENT_CORVANE_DESCRIPTION
    "turn-based strategy war game for up to ten players
Found a base, take cities and mines, buy army, navy and air-force units,
build roads, farms, banks, forts and factories, research, trade, make war
or peace. Play hot-seat at one computer or online through a game server.
The game's texts are in German.
.
Rundenbasiertes Strategie-Kriegsspiel für bis zu zehn Spieler, an einem
Rechner oder über einen Spielserver im Netz.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME corvanet-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser")
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${CORVANE_PACKAGE_SOURCE_DIR}/corvanet-server-control/postinst
    ${CORVANE_PACKAGE_SOURCE_DIR}/corvanet-server-control/prerm
    ${CORVANE_PACKAGE_SOURCE_DIR}/corvanet-server-control/postrm
    ${CORVANE_PACKAGE_SOURCE_DIR}/corvanet-server-control/conffiles)
set(CPACK_COMPONENT_SERVER_DESCRIPTION
    "game server for the Corvane strategy game
Serves Corvane games over TCP: player accounts, the lobby, and the
authoritative copy of every online game, which it checks and applies each
player's commands to with the game's own rules. Runs as the systemd service
corvanet-server under its own system user, configured in /etc/corvanet.
.
Der Spielserver für Corvane: Konten, Lobby und die Partien im Netz.")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME corvane-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION utils)
set(CPACK_COMPONENT_TOOLS_DESCRIPTION
    "file toolkit for the Corvane strategy game
cvtool reads, checks and writes Corvane's files: battlefields, saved games,
pictures, installer archives and music, plays scripted actions on a saved
game and sets up hot-seat games from the command line.
.
Werkzeuge für Corvanes Dateien: Karten, Spielstände, Bilder und Archive.")

set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
include(CPack)

# The packages installed into a throw-away root and checked. The test builds nothing: it is skipped until the
# package target has run (scripts/test.sh runs it in the release build) and where dpkg is absent.
if(CORVANE_BUILD_TESTS)
    find_package(Python3 COMPONENTS Interpreter REQUIRED)
    add_test(NAME debian_packages
             COMMAND ${Python3_EXECUTABLE} ${CORVANE_PACKAGE_SOURCE_DIR}/tests/check_packages.py
                     ${CPACK_OUTPUT_FILE_PREFIX})
    set_tests_properties(debian_packages PROPERTIES LABELS package SKIP_RETURN_CODE 77 TIMEOUT 900)
endif()
