// Unpacks a gzip file (RFC 1952 around RFC 1951's deflate) for browsers that have no
// DecompressionStream (Safari before 16.4); tarvo-page.js loads it only there. Plain and
// small rather than fast: it runs once a visit, on about a megabyte. A canonical Huffman
// code is decoded a bit at a time by counting codes per length, as zlib's puff.c does.
'use strict';
tarvoFile('tarvo-inflate.js', '@TARVO_VERSION@');
window.tarvoGunzip = (function () {
  var LENGTH_BASE = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131,
    163, 195, 227, 258];
  var LENGTH_EXTRA = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
  var DISTANCE_BASE = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537,
    2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577];
  var DISTANCE_EXTRA = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13,
    13];
  // The order in which a dynamic block lists the code lengths of its code-length code.
  var LENGTH_ORDER = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];

  function corrupt() {
    throw new Error('damaged deflate data');
  }

  // A canonical code from its code lengths: how many codes each length has, and the
  // symbols in code order.
  function huffman(lengths) {
    var counts = new Uint16Array(16);
    var offsets = new Uint16Array(16);
    var symbols = new Uint16Array(lengths.length);
    for (var s = 0; s < lengths.length; s++) {
      counts[lengths[s]]++;
    }
    for (var length = 1; length < 15; length++) {
      offsets[length + 1] = offsets[length] + counts[length];
    }
    for (s = 0; s < lengths.length; s++) {
      if (lengths[s] !== 0) {
        symbols[offsets[lengths[s]]++] = s;
      }
    }
    return { counts: counts, symbols: symbols };
  }

  function fixedCodes() {
    var lengths = new Uint8Array(288);
    lengths.fill(8, 0, 144);
    lengths.fill(9, 144, 256);
    lengths.fill(7, 256, 280);
    lengths.fill(8, 280, 288);
    return [huffman(lengths), huffman(new Uint8Array(30).fill(5))];
  }

  function inflate(input, at, size) {
    var output = new Uint8Array(size);
    var put = 0;
    var bitBuffer = 0;
    var bitCount = 0;

    function bits(count) {
      while (bitCount < count) {
        if (at >= input.length) {
          corrupt();
        }
        bitBuffer |= input[at++] << bitCount;
        bitCount += 8;
      }
      var value = bitBuffer & ((1 << count) - 1);
      bitBuffer >>>= count;
      bitCount -= count;
      return value;
    }

    function decode(code) {
      var bitsSoFar = 0;
      var first = 0;
      var index = 0;
      for (var length = 1; length < 16; length++) {
        bitsSoFar |= bits(1);
        var count = code.counts[length];
        if (bitsSoFar - count < first) {
          return code.symbols[index + bitsSoFar - first];
        }
        index += count;
        first = (first + count) << 1;
        bitsSoFar <<= 1;
      }
      return corrupt();
    }

    function stored() {
      bitBuffer = 0;  // the rest of the byte
      bitCount = 0;
      var length = input[at] | (input[at + 1] << 8);
      at += 4;  // the length and its complement
      if (at + length > input.length || put + length > size) {
        corrupt();
      }
      output.set(input.subarray(at, at + length), put);
      at += length;
      put += length;
    }

    function dynamicCodes() {
      var literals = bits(5) + 257;
      var distances = bits(5) + 1;
      var lengthCodes = bits(4) + 4;
      var lengths = new Uint8Array(19);
      for (var i = 0; i < lengthCodes; i++) {
        lengths[LENGTH_ORDER[i]] = bits(3);
      }
      var lengthCode = huffman(lengths);
      var all = new Uint8Array(literals + distances);
      for (i = 0; i < all.length;) {
        var symbol = decode(lengthCode);
        if (symbol < 16) {
          all[i++] = symbol;
          continue;
        }
        var value = 0;
        var repeat;
        if (symbol === 16) {
          if (i === 0) {
            corrupt();
          }
          value = all[i - 1];
          repeat = 3 + bits(2);
        } else {
          repeat = symbol === 17 ? 3 + bits(3) : 11 + bits(7);
        }
        if (i + repeat > all.length) {
          corrupt();
        }
        all.fill(value, i, i + repeat);
        i += repeat;
      }
      return [huffman(all.subarray(0, literals)), huffman(all.subarray(literals))];
    }

    function block(codes) {
      for (;;) {
        var symbol = decode(codes[0]);
        if (symbol < 256) {
          output[put++] = symbol;
        } else if (symbol === 256) {
          return;
        } else {
          symbol -= 257;
          if (symbol >= 29) {
            corrupt();
          }
          var length = LENGTH_BASE[symbol] + bits(LENGTH_EXTRA[symbol]);
          var code = decode(codes[1]);
          if (code >= 30) {
            corrupt();
          }
          var distance = DISTANCE_BASE[code] + bits(DISTANCE_EXTRA[code]);
          if (distance > put) {
            corrupt();
          }
          for (; length > 0; length--, put++) {
            output[put] = output[put - distance];
          }
        }
      }
    }

    var last;
    do {
      last = bits(1);
      var type = bits(2);
      if (type === 0) {
        stored();
      } else if (type === 1) {
        block(fixedCodes());
      } else if (type === 2) {
        block(dynamicCodes());
      } else {
        corrupt();
      }
    } while (!last);
    if (put !== size) {
      corrupt();  // writes past the end of a typed array are dropped silently
    }
    return output;
  }

  return function (gzip) {
    if (gzip.length < 18 || gzip[0] !== 0x1f || gzip[1] !== 0x8b || gzip[2] !== 8) {
      corrupt();
    }
    var flags = gzip[3];
    var at = 10;
    if (flags & 4) {  // extra field
      at += 2 + (gzip[at] | (gzip[at + 1] << 8));
    }
    if (flags & 8) {  // file name
      while (gzip[at++]) {}
    }
    if (flags & 16) {  // comment
      while (gzip[at++]) {}
    }
    if (flags & 2) {  // header checksum
      at += 2;
    }
    var end = gzip.length - 4;
    var size = (gzip[end] | (gzip[end + 1] << 8) | (gzip[end + 2] << 16) | (gzip[end + 3] << 24)) >>> 0;
    return inflate(gzip, at, size);
  };
})();
