#pragma once

// Keeps freed heap memory in the process instead of handing it back after every frame.
// The GL driver allocates and frees several megabytes a frame; returned each time, the
// pages are faulted in and cleared again on the next frame (a tenth of a software
// renderer's frame). Call once, at the start of main.
void KeepFreedHeap();
