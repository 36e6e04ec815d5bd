#ifndef NKCLIENTMEMORY_H
#define NKCLIENTMEMORY_H

// How the client's process holds its memory. A large reply passes through
// buffers of megabytes (its text, its reader's copies) while the records it
// brings are made in small blocks among them: freed, such a buffer left a
// hole in the heap that the records around it kept resident (about 15 MiB
// after a register of 10,000 records). Blocks from 256 KiB on are taken
// from the system and given back as soon as they are freed.
class NKClientMemory
{
public:
    NKClientMemory() = delete;

    static constexpr int LargeBlockBytes = 256 * 1024;

    // Set once, before the client starts; the allocator's own choice (its
    // threshold grows with each large block freed) is left.
    static void returnLargeBlocks();
};

#endif // NKCLIENTMEMORY_H
