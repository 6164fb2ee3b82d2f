# The game's sound: without a device (tst_sound), and heard through the
# private sound server that tests/with-services starts (tst_sound_real).
arqam_add_test(tst_sound SOURCES tst_sound.cpp LIBS arqam_sound)
arqam_add_test(tst_sound_real SOURCES tst_sound_real.cpp LIBS arqam_sound WINDOW)
# It records everything the one sound server plays.
set_property(TEST tst_sound_real APPEND PROPERTY RESOURCE_LOCK sound-server)
foreach(test tst_sound tst_sound_real)
    target_compile_definitions(${test} PRIVATE
        ARQAM_BINARY="$<TARGET_FILE:arqam>"
        ARQAM_SOUND_FOLDER="${CMAKE_SOURCE_DIR}/ui/assets"
        ARQAM_SOUND_MODULE_BUILD_DIR="$<TARGET_FILE_DIR:arqam-sound>"
        ARQAM_SOUND_MODULE_FILE="$<TARGET_FILE_NAME:arqam-sound>")
    add_dependencies(${test} arqam arqam-sound)
endforeach()

# The build refuses a missing or damaged sound, naming it.
add_test(NAME tst_sound_guards
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/ui/assets
            -DCHECKS=${CMAKE_SOURCE_DIR}/ui/sound/CheckSounds.cmake
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sound-guards
            -P ${CMAKE_CURRENT_SOURCE_DIR}/tst_sound_guards.cmake)
