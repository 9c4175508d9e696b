"""What the tests read from pictures of windows (Pillow images of the client
area): the bottom row of buttons, the grid of card panels and its badges."""

# A pixel counts as drawn when its colour differs from the background by more
# than this (the sum over red, green and blue).
DRAWN = 60


def difference(a, b):
    return sum(abs(x - y) for x, y in zip(a, b))


def button_row_bottom(picture):
    """The lowest drawn line in the picture's middle column, measured against
    its top pixel: the bottom edge of a dialog's bottom row of buttons (None
    when nothing is drawn there)."""
    x = picture.width // 2
    background = picture.getpixel((x, 0))
    drawn = [
        y
        for y in range(1, picture.height)
        if difference(picture.getpixel((x, y)), background) > DRAWN
    ]
    return drawn[-1] if drawn else None


def button_centres(picture):
    """The centres of the buttons in a dialog's bottom row, left to right, as
    (x, y) in the picture: along the bottom edge of a button its edge is drawn.
    Buttons are 50 x 14 dialog units."""
    y = button_row_bottom(picture)
    if y is None:
        return []
    background = picture.getpixel((0, y))
    centres, start, stop = [], None, None

    def emit():
        if stop - start > 10:
            centres.append(((start + stop) // 2, y - (stop - start) * 7 // 50))

    for x in range(1, picture.width):
        if difference(picture.getpixel((x, y)), background) > DRAWN:
            if start is None:
                start = x
            stop = x
        elif start is not None and x > stop + 2:
            emit()
            start = None
    if start is not None:
        emit()
    return centres


def grid_margin(picture):
    """The panel grid's margin: the left edge of panel 0's frame, the first
    drawn pixel from the left on the picture's 80th line (a line through panel
    0 at any scale); None while no panel is drawn there."""
    background = picture.getpixel((0, 80))
    for x in range(1, min(100, picture.width)):
        if difference(picture.getpixel((x, 80)), background) > DRAWN:
            return x
    return None


def row(picture, y, x_from, x_to):
    return [picture.getpixel((x, y)) for x in range(x_from, x_to)]


def column(picture, x, y_from, y_to):
    return [picture.getpixel((x, y)) for y in range(y_from, y_to)]


def contains(pixels, sequence):
    """Whether sequence (a list of colours) stands in pixels, in a row."""
    return any(pixels[i : i + len(sequence)] == sequence for i in range(len(pixels)))


def count_colour(picture, colour):
    return sum(1 for pixel in picture.getdata() if pixel[:3] == tuple(colour))
