#pragma once
// The demo adverts' pictures, drawn at start: a square icon (PNG, rounded corners with alpha) and a wide
// banner (JPEG), each a two-colour gradient with the game's shape and its initials; and the image bomb, a
// tiny well-formed PNG whose header claims far more pixels than any decoder should accept.

#include <cstdint>
#include <string>

namespace feedserver {

struct Rgb {
    std::uint8_t r, g, b;
};
enum class Emblem { Circle, Diamond, Triangle, Ring, Stripes };

struct ArtStyle {
    std::string initials;  // one to three letters A-Z (others draw nothing)
    Rgb from, to;          // gradient, top left to bottom right
    Emblem emblem;
};

// Encoded file bytes; throw std::runtime_error when the encoder fails.
std::string DrawIconPng(const ArtStyle& style, int size = 256);
std::string DrawBannerJpeg(const ArtStyle& style, int width = 512, int height = 256);
// Signature, IHDR of 100000 x 100000 RGBA, one small IDAT, IEND; every CRC right.
std::string ImageBombPng();

}  // namespace feedserver
