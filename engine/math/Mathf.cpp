// placeholder translation unit until the math helpers land
