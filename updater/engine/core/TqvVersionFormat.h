#pragma once

// How IsNewerVersion compares the installed version with the offered one.
enum TqvVersionFormat {
    vfStandard, // dotted whole numbers, part by part
    vfString,   // plain text order
    vfNumber,   // one decimal number each
};
