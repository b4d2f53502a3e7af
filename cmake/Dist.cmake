# Packaging: dist/setup, the installer carrying the game's files, and dist/patch, the patcher carrying the
# client and Intro.pic. Both are the built programs with an archive appended by `cvtool archive build`.
#   cmake --build <dir> --target dist        (or dist_setup, dist_patch)
# Run as a script (cmake -P) this file does the packing itself at build time, when the game directory
# holds everything the build makes.

if(CMAKE_SCRIPT_MODE_FILE)
    # The order of the shipped installer archive; files the build has beyond these follow by name.
    set(shipped_order
        corvane98 Corvane98.cnt Corvane98.hlp Scoutlamp.exe Standard.Set Servers.Txt Base.pic
        BaseEstablish.pic BaseConquered.pic Gold.pic CitySnow.pic CityForest.pic Iron.pic CityGrass.pic Oil.pic
        CityDesert.pic CityConquered.pic Wood.pic Intro.pic corvane.gif CVLogo.pic CVBanner.pic Fin.pic Paix.pic
        Dead.pic NewMail.pic NewGame.pic Human.pic Computer.pic Computer2.pic WarReport.pic University.pic
        HOF.pic Alliance.pic Corvanet.pic Bastille.mds Credits.mds Gunshots.mds Victory.mds Aldrich.Map
        Borelia.Map Doxora.Map Blizzard.Map Islander.Map PikesPeak.Map tips.txt CityNames.txt UnitNames.txt
        UnitDescriptions.txt PlayerNames.txt EXPLOSION.WAV ETABLIR.WAV CONQUETE.WAV FIN.WAV FINTOUR.WAV
        FRIC.WAV PINPON.WAV Pinpon.Wav UNIVERSITY.WAV CRUSH.WAV Base.Wav NewMail.Wav Select.Wav Cheval.Wav
        Vache.Wav ShipHorn.Wav Tchich.Wav PffHaha.Wav Infantry.Wav Stationary.Wav Army.Wav Navy.Wav
        Airforce.Wav Wood.Wav Oil.Wav Gold.Wav Iron.Wav Tutorial.Sav UnInstall.exe ReadMe.txt reset.reg
        Install.lst)
    # The developers' toolkit and the server live in the game directory too, but are not part of the game;
    # neither are the build's own files there (the game directory is also where the game libraries build).
    set(not_shipped cvtool assetgen corvanet-server)

    file(GLOB present LIST_DIRECTORIES false RELATIVE ${GAME_DIR} ${GAME_DIR}/*)
    set(available ${present})
    foreach(extra ${EXTRA_FILES})
        get_filename_component(name ${extra} NAME)
        list(APPEND available ${name})
        set(source_${name} ${extra})
    endforeach()
    list(REMOVE_DUPLICATES available)
    list(REMOVE_ITEM available ${not_shipped})
    list(FILTER available EXCLUDE REGEX "\\.(a|cmake)$")

    if(MODE STREQUAL "patch")
        set(wanted corvane98 Intro.pic)
    else()
        set(wanted ${shipped_order})
        list(SORT available)
        list(APPEND wanted ${available})
    endif()
    set(files)
    foreach(name ${wanted})
        list(FIND available ${name} at)
        list(FIND files_names ${name} seen)
        if(at GREATER -1 AND seen EQUAL -1)
            list(APPEND files_names ${name})
            if(DEFINED source_${name})
                list(APPEND files ${source_${name}})
            else()
                list(APPEND files ${GAME_DIR}/${name})
            endif()
        endif()
    endforeach()

    get_filename_component(out_dir ${OUT} DIRECTORY)
    file(MAKE_DIRECTORY ${out_dir})
    file(COPY_FILE ${PROGRAM} ${OUT})
    execute_process(COMMAND ${CVTOOL} archive build --title ${TITLE} ${OUT} ${files} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Packing ${OUT} failed")
    endif()
    return()
endif()

if(NOT CORVANE_BUILD_QT OR NOT TARGET setup OR NOT TARGET patch OR NOT TARGET cvtool)
    return()
endif()

# Everything the build makes has to be in the game directory before it is packed.
function(corvane_dist_collect_targets dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub ${subdirs})
        corvane_dist_collect_targets(${sub} sub_targets)
        list(APPEND targets ${sub_targets})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()
corvane_dist_collect_targets(${PROJECT_SOURCE_DIR} corvane_all_targets)
set(corvane_dist_inputs)
foreach(t ${corvane_all_targets})
    get_target_property(excluded ${t} EXCLUDE_FROM_ALL)
    get_target_property(type ${t} TYPE)
    if(NOT excluded AND NOT type STREQUAL "INTERFACE_LIBRARY")
        list(APPEND corvane_dist_inputs ${t})
    endif()
endforeach()

set(CORVANE_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
add_custom_target(dist_setup
    COMMAND ${CMAKE_COMMAND} -DMODE=setup -DGAME_DIR=${CORVANE_GAME_DIR} -DPROGRAM=$<TARGET_FILE:setup>
            -DOUT=${CORVANE_DIST_DIR}/setup -DCVTOOL=$<TARGET_FILE:cvtool>
            "-DTITLE=Corvane v${PROJECT_VERSION} German" -DEXTRA_FILES=${PROJECT_SOURCE_DIR}/setup/ReadMe.txt
            -P ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Packing dist/setup"
    VERBATIM)
add_custom_target(dist_patch
    COMMAND ${CMAKE_COMMAND} -DMODE=patch -DGAME_DIR=${CORVANE_GAME_DIR} -DPROGRAM=$<TARGET_FILE:patch>
            -DOUT=${CORVANE_DIST_DIR}/patch -DCVTOOL=$<TARGET_FILE:cvtool> "-DTITLE=Corvane v${PROJECT_VERSION}"
            -P ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Packing dist/patch"
    VERBATIM)
add_dependencies(dist_setup ${corvane_dist_inputs})
add_dependencies(dist_patch ${corvane_dist_inputs})
add_custom_target(dist DEPENDS dist_setup dist_patch)
