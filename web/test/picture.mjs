// Screenshots read back by the browser itself (a PNG decoded in a scratch page).

// How many colours a box of the picture holds (5 bits a channel) and the share of the
// commonest, and the brightest channel value in it. The box is in the picture's pixels; the
// whole picture when none is given.
export async function pictureColours(context, png, box = null) {
  const probe = await context.newPage();
  try {
    return await probe.evaluate(async ({ b64, want }) => {
      const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const c = new OffscreenCanvas(bitmap.width, bitmap.height);
      const ctx = c.getContext('2d');
      ctx.drawImage(bitmap, 0, 0);
      const area = want || { x: 0, y: 0, w: c.width, h: c.height };
      const px = ctx.getImageData(area.x, area.y, area.w, area.h).data;
      const counts = new Map();
      let brightest = 0;
      for (let i = 0; i < px.length; i += 4) {
        const key = (px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | px[i + 2] >> 3;
        counts.set(key, (counts.get(key) || 0) + 1);
        brightest = Math.max(brightest, px[i], px[i + 1], px[i + 2]);
      }
      return { width: c.width, height: c.height, distinct: counts.size, brightest,
               top: Math.max(...counts.values()) / (px.length / 4) };
    }, { b64: png.toString('base64'), want: box });
  } finally {
    await probe.close();
  }
}

// A picture of a game screen rather than one colour.
export function looksPlayed(colours) {
  return (colours.distinct > 64 && colours.top < 0.9) ||
    `${colours.distinct} colours, the commonest covers ${(colours.top * 100).toFixed(1)}%`;
}
