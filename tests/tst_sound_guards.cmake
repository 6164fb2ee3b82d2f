# A damaged, missing or wrongly shaped sound must stop the configure step
# with a message naming the file (ui/sound/CheckSounds.cmake). Run by ctest
# in script mode:
#   cmake -DSOURCE=<ui/assets> -DCHECKS=<CheckSounds.cmake> -DWORK=<folder> -P tst_sound_guards.cmake

include(${CMAKE_CURRENT_LIST_DIR}/FileDamage.cmake)

set(victim sounds/effects/correct.wav)

# Writes a copy of the sounds and their table with the victim damaged as
# asked.
function(make_copy damage)
    file(REMOVE_RECURSE "${WORK}/copy")
    file(COPY "${SOURCE}/sounds" "${SOURCE}/sounds.table" DESTINATION "${WORK}/copy")
    set(file "${WORK}/copy/${victim}")
    # The header's channel count (offset 22) or rate (offset 24) changed.
    if(damage STREQUAL "stereo")
        overwrite_byte("${file}" 22 "\\x02")
    elseif(damage STREQUAL "resampled")
        overwrite_byte("${file}" 25 "\\xAC")
    else()
        # Cut short at 4000 bytes: the header still claims the whole length.
        damage_file("${file}" ${damage} 4000)
    endif()
endfunction()

# Runs the configure-time checks on the copy; sets ok and said.
macro(configure_check)
    run_table_checks("${CHECKS}" arqam_read_sound_table arqam_check_sound sounds.table)
endmacro()

make_copy(none)
configure_check()
if(NOT ok EQUAL 0)
    message(FATAL_ERROR "the check refused the intact sounds:\n${said}")
endif()
foreach(damage missing truncated flipped stereo resampled)
    make_copy(${damage})
    configure_check()
    if(ok EQUAL 0 OR NOT said MATCHES "${victim}")
        message(FATAL_ERROR "the check let a ${damage} ${victim} through:\n${said}")
    endif()
    message(STATUS "the check refuses a ${damage} ${victim}")
endforeach()
