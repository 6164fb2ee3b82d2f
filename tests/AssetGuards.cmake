# A damaged or missing picture must stop the build with a message naming
# the file, at configure time (header, size, checksum) and at build time
# (decoding); so must a row of the picture table that no longer describes
# its file. Run by ctest in script mode:
#   cmake -DSOURCE=<ui/assets> -DCHECKER=<arqam_assetcheck> -DWORK=<folder> -P AssetGuards.cmake

include(${CMAKE_CURRENT_LIST_DIR}/FileDamage.cmake)

# Writes a copy of the pictures and their table with one of them damaged as
# asked.
function(make_copy damage victim)
    file(REMOVE_RECURSE "${WORK}/copy")
    file(COPY "${SOURCE}/" DESTINATION "${WORK}/copy" FILES_MATCHING
         PATTERN "*.gif" PATTERN "*.jpg" PATTERN "*.png" PATTERN "pictures.table")
    set(file "${WORK}/copy/${victim}")
    if(damage STREQUAL "misdescribed")
        # Its row in the table one pixel wider than the file.
        set(table "${WORK}/copy/pictures.table")
        file(READ "${table}" rows)
        string(REGEX MATCH "\n${victim} +[A-Za-z]+ +[a-z]+ +[-0-9a-z]+ +([0-9]+)" row "${rows}")
        math(EXPR wider "${CMAKE_MATCH_1} + 1")
        string(REGEX REPLACE "[0-9]+$" "${wider}" wider_row "${row}")
        string(REPLACE "${row}" "${wider_row}" rows "${rows}")
        file(WRITE "${table}" "${rows}")
    else()
        # Cut short after its first 400 bytes.
        damage_file("${file}" ${damage} 400)
    endif()
endfunction()

# Runs the configure-time checks on the copy; sets ok and said.
macro(configure_check)
    run_table_checks("${SOURCE}/CheckPictures.cmake" arqam_read_picture_table arqam_check_picture
                     pictures.table)
endmacro()

# Runs the build-time decoding check on the copy; sets ok and said.
function(build_check)
    execute_process(COMMAND "${CHECKER}" "${WORK}/copy" RESULT_VARIABLE result
                    OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(ok ${result} PARENT_SCOPE)
    set(said "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect_refused check damage victim)
    make_copy(${damage} ${victim})
    cmake_language(CALL ${check})
    if(ok EQUAL 0 OR NOT said MATCHES "${victim}")
        message(FATAL_ERROR "${check} let a ${damage} ${victim} through:\n${said}")
    endif()
    message(STATUS "${check} refuses a ${damage} ${victim}")
endfunction()

# An intact copy passes both.
make_copy(none none)
foreach(check configure_check build_check)
    cmake_language(CALL ${check})
    if(NOT ok EQUAL 0)
        message(FATAL_ERROR "${check} refused the intact pictures:\n${said}")
    endif()
endforeach()

expect_refused(configure_check missing board.jpg)
expect_refused(configure_check truncated library_05.gif)
expect_refused(configure_check flipped background_3.gif)
expect_refused(configure_check misdescribed library_11.gif)
expect_refused(configure_check truncated background_4_small.png)
expect_refused(configure_check flipped background_2_small.png)
expect_refused(configure_check misdescribed background_8_small.png)
expect_refused(configure_check flipped board_large.jpg)
expect_refused(configure_check truncated background_5_large.png)
expect_refused(build_check missing board.jpg)
expect_refused(build_check truncated library_05.gif)
expect_refused(build_check truncated background_4_small.png)
expect_refused(build_check truncated library_07_large.gif)
file(REMOVE_RECURSE "${WORK}")
