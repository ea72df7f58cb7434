#pragma once
// Image files: one interface over the TGA, JPEG and PNG decoders. An image is made for a file
// name's extension, decoded from the whole file held in memory, and copies rectangles of its
// colour, or of one channel as alpha, into locked textures of any packed pixel format.
#include "engine/image/pixel_convert.h"
#include "engine/sys/types.h"

// Decoders refuse pictures larger than this (in each dimension and in pixels).
inline constexpr int kImageMaxSide = 16384;
inline constexpr i64 kImageMaxPixels = i64{1} << 24;
// Results of Load and LoadFromMemory besides 0: the file could not be read, or it does not decode.
inline constexpr int kImageUnreadable = 1;
inline constexpr int kImageUndecodable = 2;

class cFileImage {
 public:
  cFileImage() = default;
  cFileImage(const cFileImage&) = delete;
  cFileImage& operator=(const cFileImage&) = delete;
  virtual ~cFileImage() = default;

  // Reads the whole file and decodes it: 0 ok, kImageUnreadable when the file cannot be read,
  // kImageUndecodable (reported: error log, message box "unknown file format") when it does not decode.
  virtual int Load(const char* fileName);
  // Decodes a file held in memory. Takes the buffer (from fileReadAll, returned with memFree)
  // in every case. 0 ok; the decoders give kImageUndecodable for a bad file.
  virtual int LoadFromMemory(u8* buffer, int size);
  // Writes an image file; only TGA images write. 0 ok.
  virtual int Save(const char* fileName, const void* pixels, int bitsPerPixel, int width, int height);
  // Releases the pixels and any held file buffer; the image is empty again.
  virtual void Free();
  virtual int CopyRows();
  virtual int GetPalette();
  // The destination's alpha bits from a paletted image: pure black entries transparent.
  virtual int CopyMaskAlpha(int sx, int sy, int sw, int sh, void* destination, int dx, int dy, int dw, int dh,
                            int reserved, int bytesPerPixel, int pitch, int alphaBits, int alphaShift);
  // The destination's alpha bits from this image's alpha channel (or its first channel).
  virtual int CopyAlpha(int sx, int sy, int sw, int sh, void* destination, int dx, int dy, int dw, int dh,
                        int reserved, int bytesPerPixel, int pitch, int alphaBits, int alphaShift);
  // The destination's red, green and blue bits; its alpha and any other bits keep their value.
  virtual int CopyRect(int sx, int sy, int sw, int sh, void* destination, int dx, int dy, int dw, int dh,
                       int reserved, int bytesPerPixel, int pitch, int redBits, int greenBits, int blueBits,
                       int alphaBits, int redShift, int greenShift, int blueShift, int alphaShift);
  virtual int Dither();
  virtual int HasNoPalette();
  // True when an 8-bit paletted image uses a palette entry (0, 0, 0).
  virtual bool PaletteHasBlack();

  int GetWidth() const;
  int GetHeight() const;
  int GetBitsPerPixel() const { return m_bitsPerPixel; }
  // The decoded picture as the converters read it (no data while empty).
  imgPixels View() const;

 protected:
  // Describes freshly decoded pixels; the channel layout follows the decoder.
  void SetPicture(const u8* pixels, int width, int height, int bitsPerPixel, int stride);
  void ClearPicture();
  // Ends a decode: releases the file buffer and, when the decode failed, the picture.
  // 0, or kImageUndecodable.
  int FinishDecode(u8* buffer, bool decoded);

  int m_width = 0;
  int m_height = 0;
  int m_bitsPerPixel = 0;
  int m_count = 1;
  const u8* m_pixels = nullptr;

  int m_stride = 0;
  bool m_bottomUp = false;
  const u8* m_palette = nullptr;
  imgColourFormat m_colour;
  imgChannel m_alpha;
};

// A new empty image for the name's extension: ".tga", then ".jpg", then ".png" searched
// anywhere in the lower-cased name; null when none is found. The caller deletes it.
cFileImage* CreateImageByExtension(const char* fileName);
