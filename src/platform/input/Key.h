/*
 * Names the integer codes that `KeyboardEvent::keyCode` is compared with, so that callers need no
 * bare numbers. They identify keys, not typed characters, although some coincide with character
 * codes.
 */
#pragma once

/// The codes of keys, as keyboard events and control schemes give them.
namespace platform::Key {

inline constexpr int BACKSPACE = 8;
inline constexpr int TAB = 9;
inline constexpr int ENTER = 13;
inline constexpr int SHIFT = 16;
inline constexpr int CONTROL = 17;
inline constexpr int ALT = 18;
inline constexpr int CAPS_LOCK = 20;
inline constexpr int ESCAPE = 27;
inline constexpr int SPACE = 32;
inline constexpr int PAGE_UP = 33;
inline constexpr int PAGE_DOWN = 34;
inline constexpr int END = 35;
inline constexpr int HOME = 36;
// The arrows run clockwise from LEFT, 37 to 40.
inline constexpr int LEFT = 37;
inline constexpr int UP = 38;
inline constexpr int RIGHT = 39;
inline constexpr int DOWN = 40;
inline constexpr int INSERT = 45;
inline constexpr int DELETE = 46;

/// The other digits and function keys follow these in order.
inline constexpr int NUMBER_0 = 48;
// Digit n is NUMPAD_0 + n, so 5 on the pad is 101, while 5 in the main row is 53.
inline constexpr int NUMPAD_0 = 96;
// F5 is F1 + 4 = 116.
inline constexpr int F1 = 112;

// Letters use their capital's character code. A small letter would hit another key: 'a' is 97,
// which is NUMPAD_0 + 1.
inline constexpr int A = 'A';
inline constexpr int B = 'B';
inline constexpr int C = 'C';
inline constexpr int D = 'D';
inline constexpr int E = 'E';
inline constexpr int F = 'F';
inline constexpr int G = 'G';
inline constexpr int H = 'H';
inline constexpr int I = 'I';
inline constexpr int J = 'J';
inline constexpr int K = 'K';
inline constexpr int L = 'L';
inline constexpr int M = 'M';
inline constexpr int N = 'N';
inline constexpr int O = 'O';
inline constexpr int P = 'P';
inline constexpr int Q = 'Q';
inline constexpr int R = 'R';
inline constexpr int S = 'S';
inline constexpr int T = 'T';
inline constexpr int U = 'U';
inline constexpr int V = 'V';
inline constexpr int W = 'W';
inline constexpr int X = 'X';
inline constexpr int Y = 'Y';
inline constexpr int Z = 'Z';

} // namespace platform::Key
