# The whole game played twice from fresh data directories by the committed scripts: a first
# launch (tutorial, main menu, an arcade fight with its results), then a second launch in the same
# directory (straight to the main menu, another fight), then a third that earns a booster by an ad. Each run must pass its steps, and the two
# runs must give the same transcripts and the same files on disk (profile and save file).
# Arguments: BRAWLIX (the binary), SCRIPTS (this folder), WORK (a scratch folder).
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
file(REMOVE_RECURSE ${WORK})
# A script with a mistake is refused before the game starts, naming the file and the line.
file(WRITE ${WORK}/bad.txt "menu MainMenu\nclick\n")
execute_process(COMMAND ${BRAWLIX} script ${WORK}/bad.txt --headless ERROR_VARIABLE err OUTPUT_VARIABLE out
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 2 OR NOT err MATCHES "bad.txt:2: click takes a button name")
  message(FATAL_ERROR "a bad script gave ${rc}:\n${out}\n${err}")
endif()
foreach(run a b)
  set(dir ${WORK}/${run})
  file(MAKE_DIRECTORY ${dir})
  set(ENV{BRAWLIX_DATA_DIR} ${dir}/data)
  # name:seed:what the profile on disk must hold afterwards (the Zeni paid, arcade fights counted).
  # (The first day's login reward is 10 Diamonds; the scripts' fights are won with seed 2. A change
  # to the frames of the menus or the opening can turn a fight the other way: then pick another.)
  foreach(launch "first_launch:2:zeni 100, diamond 10, missions 1:0 2:1 3:0 4:0 5:0"
                 "second_launch:2:zeni 200, diamond 10, missions 1:0 2:2 3:0 4:0 5:0"
                 "booster_ad:2:zeni 200, diamond 10, missions 1:0 2:2 3:0 4:0 5:0")
    string(REPLACE ":" ";" parts "${launch}")
    list(GET parts 0 name)
    list(GET parts 1 seed)
    list(SUBLIST parts 2 -1 stored)
    string(REPLACE ";" ":" stored "${stored}")
    execute_process(
      COMMAND ${BRAWLIX} script ${SCRIPTS}/${name}.txt --headless --seed ${seed} --log-level error
              --transcript ${dir}/${name}.txt
      OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    message(STATUS "${run} ${name}:\n${out}")
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "run ${run}, ${name} failed (${rc}):\n${out}\n${err}")
    endif()
    string(FIND "${out}" "profile on disk: ${stored}\n" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "run ${run}, ${name}: the profile on disk should hold \"${stored}\":\n${out}")
    endif()
  endforeach()
  file(GLOB_RECURSE saved RELATIVE ${dir}/data ${dir}/data/*)
  list(SORT saved)
  set(files_${run} "${saved}")
endforeach()
foreach(name first_launch second_launch)
  file(READ ${WORK}/a/${name}.txt ta)
  file(READ ${WORK}/b/${name}.txt tb)
  if(NOT ta STREQUAL tb)
    message(FATAL_ERROR "${name}: the two runs differ:\n${ta}\n---\n${tb}")
  endif()
endforeach()
if(NOT files_a STREQUAL files_b)
  message(FATAL_ERROR "the runs left different files: ${files_a} / ${files_b}")
endif()
foreach(f ${files_a})
  file(SHA256 ${WORK}/a/data/${f} ha)
  file(SHA256 ${WORK}/b/data/${f} hb)
  if(NOT ha STREQUAL hb)
    message(FATAL_ERROR "${f} differs between the two runs")
  endif()
endforeach()
message(STATUS "both runs the same; files on disk: ${files_a}")
# The mouse and the screenshots: a later launch in the first run's directory taps START GAME where
# it is drawn, takes a picture of the mode screen and goes back with Escape.
file(WRITE ${WORK}/mouse.txt "menu MainMenu 30\nwait 0.5\ntap 640 297\nmenu SelectModeMenu\nwait 0.5\n"
                             "screenshot ${WORK}/mode.png\nkey ESCAPE\nmenu MainMenu\n")
set(ENV{BRAWLIX_DATA_DIR} ${WORK}/a/data)
execute_process(COMMAND ${BRAWLIX} script ${WORK}/mouse.txt --headless --log-level error
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "tap 640 297 -> taken" OR NOT EXISTS ${WORK}/mode.png)
  message(FATAL_ERROR "the mouse script failed (${rc}):\n${out}\n${err}")
endif()
file(SIZE ${WORK}/mode.png shot_size)
if(shot_size LESS 10000)
  message(FATAL_ERROR "the mode screen's picture is too small to hold a drawn frame (${shot_size} bytes)")
endif()
