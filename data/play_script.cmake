# Plays an action script into a saved game at build time: cvtool act GAME --player 0 --out OUT < SCRIPT.
execute_process(COMMAND ${CVTOOL} act ${GAME} --player 0 --data ${DATA} --out ${OUT}
                INPUT_FILE ${SCRIPT} OUTPUT_QUIET ERROR_VARIABLE said RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The actions of ${SCRIPT} failed:\n${said}")
endif()
# A step the rules refused would leave the tutorial's game other than the manual tells it.
string(FIND "${said}" "refused" refused)
if(NOT refused EQUAL -1)
    message(FATAL_ERROR "The rules refused an action of ${SCRIPT}:\n${said}")
endif()
