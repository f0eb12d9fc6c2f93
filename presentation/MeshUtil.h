// Declared for completeness; holds nothing.
#pragma once

class MeshUtil {};
