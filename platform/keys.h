// Windows virtual-key codes: the one vocabulary for keys in the game.
#pragma once

namespace vk {
constexpr int LButton = 1;
constexpr int RButton = 2;
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Menu = 18;  // Alt
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Prior = 33;
constexpr int Next = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int Digit0 = 48;  // '0'..'9' are 48..57
constexpr int LetterA = 65; // 'A'..'Z' are 65..90
constexpr int Numpad0 = 96; // numeric keypad 0..9 are 96..105
constexpr int Multiply = 106;
constexpr int Add = 107;
constexpr int Subtract = 109;
constexpr int Decimal = 110;
constexpr int Divide = 111;
constexpr int F1 = 112;     // F1..F12 are 112..123
constexpr int F10 = 121;
constexpr int LShift = 160;
constexpr int RShift = 161;
constexpr int LControl = 162;
constexpr int RControl = 163;
constexpr int OemMinus = 189;   // '-' and '_'
constexpr int OemPeriod = 190;  // '.'
constexpr int OemSlash = 191;   // '/' (VK_OEM_2)

constexpr int numpad(int digit) { return Numpad0 + digit; }
constexpr int function(int n) { return F1 + n - 1; }
}  // namespace vk

// Virtual-key codes of one physical key or control: the code its key events carry and the
// left/right code the held-key poll also answers to (0 when the key has no sides).
struct KeyCodes {
  int event = 0;
  int side = 0;
};
