// Giving back to the system the heap pages that nothing uses any more. The
// allocator keeps freed blocks for reuse; after one frame that made the GL
// driver bin far more than usual, that can be a hundred megabytes or more.
#pragma once

// Returns the free pages of every heap to the system (a few milliseconds):
// for moments when a pause is not seen, such as the start of a game.
void ReturnFreedMemory();
