// Per-axis placement of a sprite's quad or text block relative to its origin.
#pragma once

enum class SpriteAnchor { Minimum = 0, Middle = 1, Maximum = 2 };
