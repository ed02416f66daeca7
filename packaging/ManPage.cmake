# Writes the man page from the binary's own --help, so the flags listed never drift from the
# flags parsed.   cmake -DMIREL=<binary> -DVERSION=<v> -DOUT=<mirel.6> -P ManPage.cmake
execute_process(COMMAND ${MIREL} --help OUTPUT_VARIABLE usage RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${MIREL} --help failed: ${rc}")
endif()
string(REPLACE "\\" "\\\\" usage "${usage}")
string(REPLACE "-" "\\-" usage "${usage}")
string(REGEX REPLACE "\n$" "" usage "${usage}")
string(REPLACE "\n" ";" lines "${usage}")
set(flags "")
foreach(line IN LISTS lines)
  # "  --flag VALUE   what it does"
  if(line MATCHES "^  (\\\\-\\\\-[^ ]+( [^ ]+)*)  +(.*)$")
    string(APPEND flags ".TP\n.B ${CMAKE_MATCH_1}\n${CMAKE_MATCH_3}\n")
  endif()
endforeach()
file(WRITE ${OUT} ".TH MIREL 6 \"\" \"mirel ${VERSION}\" \"Games\"
.SH NAME
mirel \\- a casual game: a zombie girl bites old men, her friend kicks the zombies away
.SH SYNOPSIS
.B mirel
[\\fIoptions\\fR]
.SH DESCRIPTION
Without options,
.B mirel
opens a window showing the game's phone screen. The left mouse button is a finger
(Ctrl or Shift held at the press adds a mirrored second finger), a touch screen's fingers
are the game's fingers, Escape and Backspace are the phone's back key, F11 and Alt+Enter
switch fullscreen, F12 saves a screenshot.
With
.BR \\-\\-headless ,
it runs without a window on virtual time, for tests, screenshots and reports.
.SH OPTIONS
${flags}.SH FILES
.TP
.I $XDG_DATA_HOME/mirel/
the saved game, the window's settings (settings.json) and screenshots (screenshots/);
.I ~/.local/share/mirel/
when XDG_DATA_HOME is not set.
.TP
.I /usr/share/mirel/
the game's pictures, sounds, scripts and master data, found beside the executable.
.SH EXIT STATUS
0 on a normal end, 1 when the game cannot start (no resource root, no window), 2 for a bad option.
")
