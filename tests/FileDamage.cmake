# Damage done to a copy of a checked file, as a bad copy or a careless edit
# would do it, and the configure step's check of the copy. Included by the
# guard scripts, which run in script mode and keep their scratch files and
# the copy (in WORK/copy) in WORK.

# One byte at offset replaced by byte, written as printf reads it ("\\xA5").
function(overwrite_byte file offset byte)
    execute_process(COMMAND printf "${byte}" OUTPUT_FILE "${WORK}/byte")
    execute_process(COMMAND dd "if=${WORK}/byte" "of=${file}" bs=1 "seek=${offset}" conv=notrunc
                            status=none)
endfunction()

# missing: the file gone; truncated: only its first keep bytes left, so its
# header still reads right; flipped: one byte in the middle changed, its size
# and header left alone. Any other damage is the caller's own.
function(damage_file file damage keep)
    if(damage STREQUAL "missing")
        file(REMOVE "${file}")
    elseif(damage STREQUAL "truncated")
        execute_process(COMMAND head -c ${keep} "${file}" OUTPUT_FILE "${WORK}/cut")
        file(RENAME "${WORK}/cut" "${file}")
    elseif(damage STREQUAL "flipped")
        file(SIZE "${file}" size)
        math(EXPR middle "${size} / 2")
        overwrite_byte("${file}" ${middle} "\\xA5")
    endif()
endfunction()

# Runs a table's configure-time checks on the copy, in a CMake of its own as
# the configure step would: checks defines read_table(table rows) and
# check_row(folder row). Sets ok and said.
function(run_table_checks checks read_table check_row table)
    set(script "${WORK}/configure-check.cmake")
    file(WRITE "${script}"
         "include(\"${checks}\")\n"
         "${read_table}(\"${WORK}/copy/${table}\" rows)\n"
         "foreach(row IN LISTS rows)\n"
         "    ${check_row}(\"${WORK}/copy\" \"\${row}\")\n"
         "endforeach()\n")
    execute_process(COMMAND "${CMAKE_COMMAND}" -P "${script}" RESULT_VARIABLE result
                    OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(ok ${result} PARENT_SCOPE)
    set(said "${out}${err}" PARENT_SCOPE)
endfunction()
