// Mirroring of a quad's texture coordinates.
#pragma once

enum class SpriteFlip { None = 0, FlipX = 1, FlipY = 2, FlipXY = 3 };
