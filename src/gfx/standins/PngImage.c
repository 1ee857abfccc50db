#include "gfx/standins/PngImage.h"

#include <png.h>
#include <stdlib.h>

int StandinIsPng(SDL_RWops* source)
{
    static const unsigned char SIGNATURE[4] = {0x89, 'P', 'N', 'G'};
    unsigned char start[4];
    int start_position;
    int is_png = 0;
    if (source == NULL) {
        return 0;
    }
    start_position = SDL_RWtell(source);
    if (SDL_RWread(source, start, 1, sizeof start) == sizeof start) {
        is_png = SDL_memcmp(start, SIGNATURE, sizeof start) == 0;
    }
    SDL_RWseek(source, start_position, RW_SEEK_SET);
    return is_png;
}

/* libpng's own handlers print to standard error, which on Windows is a file left beside
 * the program: a damaged picture is reported through SDL's error instead, like any other
 * picture that does not load. */
static void ReportError(png_structp png, png_const_charp message)
{
    SDL_SetError("Error reading the PNG file: %s", message);
    png_longjmp(png, 1);
}

static void IgnoreWarning(png_structp png, png_const_charp message)
{
    (void)png;
    (void)message;
}

static void ReadFromStream(png_structp png, png_bytep area, png_size_t size)
{
    SDL_RWops* source = (SDL_RWops*)png_get_io_ptr(png);
    if (SDL_RWread(source, area, size, 1) != 1) {
        png_error(png, "Read error");
    }
}

/* Decoding shapes: 16-bit channels to 8, packed pixels to bytes, grey scales to full
 * range, grey with alpha to RGBA. A palette or grey picture whose transparency is one fully
 * transparent entry keeps its colour key; any other transparency becomes an alpha channel. */
static int PrepareDecoding(png_structp png, png_infop info, int color_type)
{
    int color_key = -1;
    png_set_strip_16(png);
    png_set_packing(png);
    if (color_type == PNG_COLOR_TYPE_GRAY) {
        png_set_expand(png);
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_bytep alphas = NULL;
        int count = 0;
        png_color_16p key_color = NULL;
        png_get_tRNS(png, info, &alphas, &count, &key_color);
        if (color_type == PNG_COLOR_TYPE_PALETTE) {
            int entry = 0;
            int transparent = -1;
            for (; entry < count; ++entry) {
                if (alphas[entry] == 0) {
                    if (transparent >= 0) {
                        break;
                    }
                    transparent = entry;
                } else if (alphas[entry] != 255) {
                    break;
                }
            }
            if (entry == count) {
                color_key = transparent;
            } else {
                png_set_expand(png);
            }
        } else {
            color_key = 0; /* mapped from the key colour once the surface exists */
        }
    }
    if (color_type == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    return color_key;
}

static void CopyPalette(png_structp png, png_infop info, SDL_Surface* surface, int color_type)
{
    SDL_Palette* palette = surface->format->palette;
    int i;
    if (palette == NULL) {
        return;
    }
    if (color_type == PNG_COLOR_TYPE_GRAY) {
        palette->ncolors = 256;
        for (i = 0; i < 256; ++i) {
            palette->colors[i].r = palette->colors[i].g = palette->colors[i].b = (Uint8)i;
        }
    } else {
        png_colorp colors = NULL;
        int count = 0;
        png_get_PLTE(png, info, &colors, &count);
        if (count > 0) {
            palette->ncolors = count;
            for (i = 0; i < count; ++i) {
                palette->colors[i].r = colors[i].red;
                palette->colors[i].g = colors[i].green;
                palette->colors[i].b = colors[i].blue;
            }
        }
    }
}

/* The state that must survive a jump back out of libpng: on the heap, since locals changed
 * after setjmp are not reliable after the jump. */
typedef struct {
    png_structp png;
    png_infop info;
    SDL_Surface* surface;
    png_bytep* rows;
} PngRead;

/* Frees the state; gives the picture, or NULL (and frees it) when the read failed. */
static SDL_Surface* EndRead(PngRead* read, int failed)
{
    SDL_Surface* surface = read->surface;
    if (read->png != NULL) {
        png_destroy_read_struct(&read->png, read->info != NULL ? &read->info : NULL, NULL);
    }
    free(read->rows);
    free(read);
    if (failed && surface != NULL) {
        SDL_FreeSurface(surface);
        surface = NULL;
    }
    return surface;
}

/* Reads the whole picture into read->surface; libpng jumps out of it on any error. Returns
 * 0, or -1 with SDL's error set when memory runs out. */
static int Decode(PngRead* read, SDL_RWops* source)
{
    png_uint_32 width, height, row;
    int bit_depth, color_type, interlace, color_key, channels;
    Uint32 red_mask = 0, green_mask = 0, blue_mask = 0, alpha_mask = 0;

    png_set_read_fn(read->png, source, ReadFromStream);
    png_read_info(read->png, read->info);
    png_get_IHDR(read->png, read->info, &width, &height, &bit_depth, &color_type, &interlace, NULL, NULL);
    color_key = PrepareDecoding(read->png, read->info, color_type);
    png_read_update_info(read->png, read->info);
    png_get_IHDR(read->png, read->info, &width, &height, &bit_depth, &color_type, &interlace, NULL, NULL);

    channels = png_get_channels(read->png, read->info);
    if (color_type != PNG_COLOR_TYPE_PALETTE) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
        red_mask = 0x000000FF;
        green_mask = 0x0000FF00;
        blue_mask = 0x00FF0000;
        alpha_mask = channels == 4 ? 0xFF000000 : 0;
#else
        int shift = channels == 4 ? 0 : 8;
        red_mask = 0xFF000000 >> shift;
        green_mask = 0x00FF0000 >> shift;
        blue_mask = 0x0000FF00 >> shift;
        alpha_mask = 0x000000FF >> shift;
#endif
    }
    read->surface = SDL_CreateRGBSurface(SDL_SWSURFACE, (int)width, (int)height, bit_depth * channels,
                                         red_mask, green_mask, blue_mask, alpha_mask);
    if (read->surface == NULL) {
        SDL_SetError("Out of memory");
        return -1;
    }
    if (color_key != -1) {
        if (color_type != PNG_COLOR_TYPE_PALETTE) {
            png_bytep alphas = NULL;
            int count = 0;
            png_color_16p key = NULL;
            png_get_tRNS(read->png, read->info, &alphas, &count, &key);
            color_key = (int)SDL_MapRGB(read->surface->format, (Uint8)key->red, (Uint8)key->green,
                                        (Uint8)key->blue);
        }
        SDL_SetColorKey(read->surface, SDL_SRCCOLORKEY, (Uint32)color_key);
    }
    read->rows = (png_bytep*)malloc(sizeof(png_bytep) * height);
    if (read->rows == NULL) {
        SDL_SetError("Out of memory");
        return -1;
    }
    for (row = 0; row < height; ++row) {
        read->rows[row] = (png_bytep)read->surface->pixels + row * read->surface->pitch;
    }
    png_read_image(read->png, read->rows);
    CopyPalette(read->png, read->info, read->surface, color_type);
    return 0;
}

SDL_Surface* StandinLoadPng(SDL_RWops* source)
{
    PngRead* read;
    if (source == NULL) {
        SDL_SetError("Passed a NULL data source");
        return NULL;
    }
    read = (PngRead*)calloc(1, sizeof *read);
    if (read == NULL) {
        SDL_SetError("Out of memory");
        return NULL;
    }
    read->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, ReportError, IgnoreWarning);
    if (read->png == NULL || (read->info = png_create_info_struct(read->png)) == NULL) {
        SDL_SetError("Couldn't allocate memory for PNG file");
        return EndRead(read, 1);
    }
    if (setjmp(png_jmpbuf(read->png))) {
        return EndRead(read, 1);
    }
    return EndRead(read, Decode(read, source) != 0);
}
