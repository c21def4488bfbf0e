# Checks that building the program target alone lays out its program folder: the commands
# that write every file the program expects beside its executable are among the commands
# that building the target runs.
#   cmake -DNINJA=<ninja> -DBUILD_DIR=<build> -DPROGRAM_DIR=<program folder> -P ProgramFolderInputs.cmake
execute_process(COMMAND ${NINJA} -C ${BUILD_DIR} -t commands tarvik3
    OUTPUT_VARIABLE commands RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ninja -t commands tarvik3 failed (${rc})")
endif()
set(missing)
foreach(written "mksample ${PROGRAM_DIR}/sample" "mkfukup ${PROGRAM_DIR}/data/fukup.dat"
                "mksounds ${PROGRAM_DIR}" "${PROGRAM_DIR}/data/DataClr.mdb" "${PROGRAM_DIR}/data/LinkClr.mdb"
                "${PROGRAM_DIR}/CodeTable.csv" "${PROGRAM_DIR}/davozor/index.html" "mkhelpshots ${PROGRAM_DIR}")
    string(FIND "${commands}" "${written}" at)
    if(at EQUAL -1)
        list(APPEND missing "${written}")
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "building the program target does not run: ${missing}")
endif()
