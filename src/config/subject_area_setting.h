// config/subject_area_setting.h — the subject area ("Fachgebiet") the user chose,
// state::Settings.SubjectArea, kept in "fachgeb.cfg" in the program directory beside
// "varomik.cfg", whose fourteen lines stay as they are: one line, the area's name.
#pragma once

namespace config {

// Reads the file into state::Settings.SubjectArea: "keines" when there is none, or when
// its line names no area.
void ReadSubjectArea();

// Writes state::Settings.SubjectArea to the file, through a temporary that replaces the
// old file only when it is complete. Returns 0, or the number of the message that tells
// why it was not written.
int WriteSubjectArea();

}  // namespace config
